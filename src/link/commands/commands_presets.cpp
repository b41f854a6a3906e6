// The unit's presets: requests 8 to 12.
#include "link/commands/command_handlers.h"
#include "link/commands/command_steps.h"
#include "link/commands/preset_replies.h"
#include "link/link.h"
#include "link/link_timing.h"
#include "link/reports/link_stores.h"

namespace tarvo {

namespace {

// Covers only the wait for the unit's question; the wait after the "y" uses kCommandReply.
constexpr int kDeleteQuestionMs = 1000;

constexpr std::string_view kLoseChanges = preset_reply::kLoseChanges;
constexpr std::string_view kNotUserOrCurrent = "ERROR: Preset must be user and not current";

// -7 when the preset list is not known; -6 for a number outside 1 to the count.
int32_t checkPresetNumber(LinkStores& stores, int number) {
    // Held only for the check and free again on return. The callers then wait in request while
    // selectPresetHandler takes the same lock on the link thread, so holding it across the request
    // would block both.
    SharedLock::Exclusive hold(stores.presetLock);
    if (!stores.presets.known()) return result::ErrorReply;
    if (number < 1 || number > stores.presets.count()) return result::InvalidArgument;
    return result::Ok;
}

void setCurrentPreset(Link& link, int number) {
    SharedLock::Exclusive hold(link.stores().presetLock);
    link.stores().presets.setCurrent(number);
}

const std::string_view& textArg(intptr_t arg) { return *requestPointer<const std::string_view>(arg); }

} // namespace

int32_t Link::selectPreset(int number, bool confirmed) {
    if (int32_t r = checkPresetNumber(*stores_, number); r != result::Ok) return r;
    return request(command::SelectPreset, number, confirmed ? 1 : 0);
}

int32_t Link::renamePreset(int number, std::string_view name, bool confirmed) {
    if (int32_t r = checkPresetNumber(*stores_, number); r != result::Ok) return r;
    // A double quote in the name would end the quoted field early, so checkLine refuses it. An
    // empty name has no bad byte and needs its own test.
    if (name.empty() || command_steps::checkLine("rename %i \"%s\"", number, name) != result::Ok)
        return result::InvalidArgument;
    return request(command::RenamePreset, number, requestArg(&name), confirmed ? 1 : 0);
}

int32_t Link::deletePreset(int number) {
    if (int32_t r = checkPresetNumber(*stores_, number); r != result::Ok) return r;
    return request(command::DeletePreset, number);
}

int32_t Link::savePreset() {
    {
        SharedLock::Exclusive hold(stores_->presetLock);
        if (!stores_->presets.known()) return result::ErrorReply;
    }
    return request(command::SavePreset);
}

int32_t Link::savePresetAs(std::string_view name) {
    if (name.empty() || command_steps::checkLine("saveas \"%s\"", name) != result::Ok) return result::InvalidArgument;
    {
        SharedLock::Exclusive hold(stores_->presetLock);
        // A factory name gets the same code as the unit's refusal of a name in use, but no line is
        // sent.
        if (stores_->presets.isFactoryName(name)) return result::ErrorReply;
    }
    return request(command::SavePresetAs, requestArg(&name));
}

void selectPresetHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int number = static_cast<int>(req->arg0);
    const bool confirmed = req->arg1 != 0;
    const std::initializer_list<ExpectedReply> replies = {{"echo.", result::Ok},
                                                          {"ERROR: Algorithm", result::AlgorithmRefused},
                                                          {kLoseChanges, result::NeedsConfirmation}};
    // Unconfirmed, an echo follows the command and its answer stands for success. Confirmed, the
    // command goes with no echo or blank lines behind it, so the "y" is the next thing sent after
    // the question.
    int32_t r = confirmed ? command_steps::sendAndAwait(link, replies, link_timing::kCommandReply, BlankLines::None,
                                                        "preset %i", number)
                          : command_steps::sendAndAwait(link, replies, link_timing::kCommandReply, BlankLines::AtOnce,
                                                        "preset %i\r\necho", number);
    // Stored before the result is given, so the woken caller already finds the new preset current.
    if (r == result::Ok) setCurrentPreset(link, number);
    // An unconfirmed call ends below with NeedsConfirmation instead, and the caller can ask again
    // with confirmed set.
    if (r == result::NeedsConfirmation && confirmed) {
        // The reader is stopped at the question and is let go here, so this path ends with a plain
        // finish: letGoAndFinish would let it go a second time.
        link.letReaderGo();
        command_steps::answerYes(link);
        setCurrentPreset(link, number);
        link.finish(result::Ok);
        return;
    }
    command_steps::letGoAndFinish(link, r);
}

void renamePresetHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int number = static_cast<int>(req->arg0);
    // Copies only the view; the characters stay the caller's and must not be read after finish has
    // woken it.
    const std::string_view name = textArg(req->arg1);
    const bool confirmed = req->arg2 != 0;
    const std::initializer_list<ExpectedReply> replies = {{"WARN : Preset", result::NeedsConfirmation},
                                                          {"Work: Done!", result::Ok},
                                                          {kNotUserOrCurrent, result::ErrorReply}};
    int32_t r =
        command_steps::sendAndAwait(link, replies, link_timing::kCommandReply,
                                    confirmed ? BlankLines::None : BlankLines::Slow, "rename %i \"%s\"", number, name);
    // When the unit asks nothing and reports the work done at once, this branch is skipped even if
    // confirmed is set.
    if (r == result::NeedsConfirmation && confirmed) {
        link.letReaderGo();
        // The result is 0 whether or not the unit reports the work done.
        int32_t done = command_steps::sendAndAwait(link, {{"Work: Done!", result::Ok}}, link_timing::kCommandReply,
                                                   BlankLines::AtOnce, "y");
        // After a time-out or a failed send no reader is stopped at a matched line, so there is
        // none to let go.
        if (command_steps::replyMatched(done)) link.letReaderGo();
        link.finish(result::Ok);
        return;
    }
    command_steps::letGoAndFinish(link, r);
}

void deletePresetHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    const int number = static_cast<int>(req->arg0);
    // There is no confirmed flag here: the handler answers the question itself. Ok from this wait
    // means only that the question came, not that the preset is gone.
    int32_t r = command_steps::sendAndAwait(
        link, {{"QUES : Confirm destruction of preset ", result::Ok}, {kNotUserOrCurrent, result::ErrorReply}},
        kDeleteQuestionMs, BlankLines::None, "delete %i", number);
    if (r != result::Ok) {
        command_steps::letGoAndFinish(link, r);
        return;
    }
    link.letReaderGo();
    int32_t done = command_steps::sendAndAwait(link, {{"Work: Done!", result::Ok}}, link_timing::kCommandReply,
                                               BlankLines::AtOnce, "y");
    // Unlike in the rename, the second wait decides the result: if the done line does not come,
    // the caller gets the time-out.
    command_steps::letGoAndFinish(link, done);
}

void savePresetHandler(Link& link) {
    int32_t r = command_steps::sendAndAwait(
        link, {{"Work: Done!", result::Ok}, {"ERROR: Can not save factory. Use save as", result::ErrorReply}},
        link_timing::kCommandReply, BlankLines::AtOnce, "save");
    command_steps::letGoAndFinish(link, r);
}

void savePresetAsHandler(Link& link) {
    const std::string_view name = textArg(link.currentRequest()->arg0);
    // The wrapper has ruled out factory names only; another name already in use is found by the
    // unit and comes back as ErrorReply.
    int32_t r = command_steps::sendAndAwait(
        link, {{"Work: Done!", result::Ok}, {"ERROR: Preset name must not be already in use", result::ErrorReply}},
        link_timing::kCommandReply, BlankLines::Slow, "saveas \"%s\"", name);
    command_steps::letGoAndFinish(link, r);
}

} // namespace tarvo
