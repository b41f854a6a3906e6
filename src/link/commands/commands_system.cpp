// The unit's clock, its system settings, its password and the lines written
// outside the request queue: requests 6, 7, 17 to 19.
#include "link/commands/command_handlers.h"
#include "link/commands/command_steps.h"
#include "link/link.h"
#include "link/link_timing.h"
#include "platform/tick_clock.h"

namespace tarvo {

namespace {

constexpr int kPasswordReplyMs = 100;
constexpr int kIdleWaitMs = 1000;

// The bytes of the "passwd" line on the wire: the word, the three texts each
// after a blank, its CR LF and the three blank lines.
size_t passwdLineBytes(std::string_view oldPassword, std::string_view newPassword, std::string_view newAgain) {
    constexpr size_t kWordAndBlanks = sizeof "passwd" - 1 + 3;
    constexpr size_t kLineEnds = sizeof "\r\n" - 1 + sizeof "\r\n\r\n\r\n" - 1;
    return kWordAndBlanks + oldPassword.size() + newPassword.size() + newAgain.size() + kLineEnds;
}

// "sysload" and "sysdefaults": the unit asks before it overwrites its
// settings, and the client always answers "y".
void overwriteSystem(Link& link, LineFormat<> line) {
    int32_t r = command_steps::sendAndAwait(
        link,
        {{"WARN : Losing current system settings. Continue? ([Y]/n)?", result::Ok}, {"ERROR:", result::ErrorReply}},
        link_timing::kCommandReply, BlankLines::None, line);
    if (r == result::Ok) {
        command_steps::answerYes(link);
        link.letReaderGo();
        link.finish(result::Ok);
        return;
    }
    command_steps::finishReleasingErrors(link, r);
}

} // namespace

int32_t Link::setTime(int hour, int minute, int second) { return request(command::SetTime, hour, minute, second); }

int32_t Link::setDate(int year, int month, int day) { return request(command::SetDate, year, month, day); }

int32_t Link::saveSystem() { return request(command::SaveSystem); }

int32_t Link::loadSystem() { return request(command::LoadSystem); }

int32_t Link::systemDefaults() { return request(command::SystemDefaults); }

// Runs on the calling thread while the link thread is idle. No text may hold a
// blank (it would shift the unit's arguments) or be empty.
int32_t Link::changePassword(std::string_view oldPassword, std::string_view newPassword, std::string_view newAgain) {
    for (std::string_view text : {oldPassword, newPassword, newAgain}) {
        if (text.empty() || !isSafeLineText(text, false)) return result::InvalidArgument;
    }
    if (command_steps::checkLine("passwd %s %s %s", oldPassword, newPassword, newAgain) != result::Ok)
        return result::InvalidArgument;
    // The caller's last request has given its result, but the link thread may
    // not yet have set the phase back to Idle after its handler; that store
    // would cancel the AwaitLine set below. It follows at once, so wait for it.
    const int64_t idleBy = platform::tickMs() + kIdleWaitMs;
    while (phase() != ReplyPhase::Idle && platform::tickMs() < idleBy) platform::sleepMs(1);
    // On a slow line the answer comes behind the reports the unit has queued.
    const int waitMs =
        replyWaitMs(kPasswordReplyMs, passwdLineBytes(oldPassword, newPassword, newAgain), link_timing::kCommandReply);
    int32_t r =
        command_steps::sendAndAwait(*this,
                                    {{"Password set", result::Ok},
                                     {"ERROR: Old", result::OldPasswordWrong},
                                     {"ERROR: New", result::NewPasswordsDiffer}},
                                    waitMs, BlankLines::AtOnce, "passwd %s %s %s", oldPassword, newPassword, newAgain);
    if (command_steps::replyMatched(r)) releaseReader();
    setPhase(ReplyPhase::Idle);
    return r;
}

int32_t Link::sendWarmboot() { return sendLine(BlankLines::Slow, "warmboot"); }

int32_t Link::sendTriggerLoad() { return sendLine(BlankLines::Slow, "trigload"); }

int32_t Link::sendTriggerSave() { return sendLine(BlankLines::Slow, "trigsave"); }

int32_t Link::sendScriptLine(std::string_view line) { return sendLine(BlankLines::None, "%s", line); }

void setTimeHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    link.setPhase(ReplyPhase::Working);
    link.finish(link.sendLine(BlankLines::AtOnce, "time %i %i %i\r\ntimeinfo on", static_cast<int>(req->arg0),
                              static_cast<int>(req->arg1), static_cast<int>(req->arg2)));
}

// The unit takes the date as month, day, year.
void setDateHandler(Link& link) {
    LinkRequest* req = link.currentRequest();
    link.setPhase(ReplyPhase::Working);
    link.finish(link.sendLine(BlankLines::AtOnce, "date %i %i %i\r\ntimeinfo on", static_cast<int>(req->arg1),
                              static_cast<int>(req->arg2), static_cast<int>(req->arg0)));
}

void saveSystemHandler(Link& link) {
    int32_t r = command_steps::sendAndAwait(link, {{"Work: Done!", result::Ok}, {"ERROR:", result::ErrorReply}},
                                            link_timing::kCommandReply, BlankLines::AtOnce, "syssave");
    command_steps::finishReleasingErrors(link, r);
}

void loadSystemHandler(Link& link) { overwriteSystem(link, "sysload"); }

void systemDefaultsHandler(Link& link) { overwriteSystem(link, "sysdefaults"); }

} // namespace tarvo
