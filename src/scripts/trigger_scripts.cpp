/*
 * Holds two sets of scripts, the lines last taken from the unit and the lines as edited, and sends
 * the lines in which they differ. Only open() and fill() change the received set, so a line that
 * was sent still counts as different until the next fill. The phase decides whether the fields
 * show scripts or a placeholder: load and save leave the Shown phase, a fill enters it, and a save
 * that cannot be sent restores the earlier phase.
 */
#include "scripts/trigger_scripts.h"

#include <algorithm>
#include <vector>

#include "scripts/trigger_script_messages.h"
#include "link/commands/line_format.h"
#include "link/link.h"
#include "link/result_codes.h"

namespace tarvo {

namespace {

constexpr int kTriggerLines = script_field::kMaxLines;

int countOf(const ScriptLines& script) {
    for (int i = kTriggerLines; i > 0; --i) {
        if (script.lines[i - 1]) return i;
    }
    return 0;
}

// The text the unit gets for an edited line: an emptied line as the empty text.
std::string_view wireText(const std::optional<std::string>& line) {
    return line ? std::string_view(*line) : std::string_view();
}

} // namespace

TriggerScriptEditing::TriggerScriptEditing(Link* link, MessageSink message)
    : link_(link), message_(std::move(message)) {}

void TriggerScriptEditing::message(std::string_view text) const {
    if (message_) message_(std::string(text));
}

int32_t TriggerScriptEditing::open() {
    edited_.clear();
    received_.clear();
    current_ = 0;
    phase_ = Phase::Loading;
    changesPending_ = false;
    unread_ = {};
    // Without a link the result is Refused and the editor stays in the loading phase.
    return link_ ? link_->fetchTriggers() : result::Refused;
}

bool TriggerScriptEditing::fill() {
    if (!link_) return false;
    // Collected in a local set first, so a failure halfway through the table leaves both member
    // sets untouched.
    TriggerScriptSet reported;
    std::string high;
    std::string low;
    for (int t = 0; t < TriggerScriptSet::kTriggers; ++t) {
        for (int line = kTriggerLines - 1; line >= 0; --line) {
            if (link_->trigger(t, line, high, low) != result::Ok)
                return false; // no trigger table yet: wait for the unit's report
            reported.script(t, ScriptSide::High).lines[line] = script_field::storedLine(high);
            reported.script(t, ScriptSide::Low).lines[line] = script_field::storedLine(low);
        }
        for (ScriptSide side : {ScriptSide::High, ScriptSide::Low})
            reported.script(t, side).count = countOf(reported.script(t, side));
    }
    received_ = reported;
    // Both sets are now equal, so nothing is left to send; edits not yet applied are replaced by
    // the unit's lines. The chosen trigger stays the same.
    edited_ = reported;
    unread_ = {};
    phase_ = Phase::Shown;
    return true;
}

void TriggerScriptEditing::showTrigger(int trigger) {
    if (trigger >= 0 && trigger < TriggerScriptSet::kTriggers) current_ = trigger;
    // Clears the unread marks even for an index out of range, so the caller has to read the fields
    // back beforehand.
    unread_ = {};
}

std::string TriggerScriptEditing::fieldText(ScriptSide side) const {
    if (phase_ == Phase::Loading) return std::string(script_text::kLoading);
    if (phase_ == Phase::Saving) return std::string(script_text::kSaving);
    const ScriptLines& script = edited_.script(current_, side);
    std::string text;
    for (int i = 0; i < script.count && i < kTriggerLines; ++i) {
        if (script.lines[i] && !script.lines[i]->empty()) text += *script.lines[i] + "\r\n";
    }
    return text;
}

void TriggerScriptEditing::fieldEdited(ScriptSide side) {
    // Set at the first change, before the text has reached the edited set; that happens in
    // fieldLeft.
    changesPending_ = true;
    unread_[static_cast<int>(side)] = true;
}

void TriggerScriptEditing::fieldLeft(ScriptSide side, std::string_view text) {
    unread_[static_cast<int>(side)] = false;
    if (phase_ != Phase::Shown) return; // the field shows a placeholder, not a script
    const std::vector<std::string> field = script_field::lines(text);
    ScriptLines& script = edited_.script(current_, side);
    int n = std::max(script.count, static_cast<int>(field.size()));
    if (n > kTriggerLines) {
        message(script_text::kTooManyLines);
        n = kTriggerLines;
    }
    script.count = n;
    for (int i = 0; i < n; ++i)
        script.lines[i] = i < static_cast<int>(field.size()) ? script_field::storedLine(field[i]) : std::nullopt;
}

TriggerScriptEditing::ApplyOutcome TriggerScriptEditing::applyChanges() {
    changesPending_ = false;
    std::vector<std::string> refused;
    bool noConnection = false;
    const char* sideNames[] = {"HIGH", "LOW"};
    for (int t = 0; t < TriggerScriptSet::kTriggers && !noConnection; ++t) {
        for (int line = 0; line < kTriggerLines && !noConnection; ++line) {
            // Separates two cases for each side: none means unchanged, an empty view means the
            // line was emptied. The views point into the edited set, which must not change before
            // setTrigger returns.
            std::array<std::optional<std::string_view>, 2> send;
            for (int s = 0; s < 2; ++s) {
                const auto side = static_cast<ScriptSide>(s);
                const std::optional<std::string>& edited = edited_.script(t, side).lines[line];
                if (edited == received_.script(t, side).lines[line]) continue;
                if (!isSafeLineText(wireText(edited))) {
                    refused.push_back("#" + std::to_string(t + 1) + " " + sideNames[s] + " line " +
                                      std::to_string(line + 1));
                    continue;
                }
                send[s] = wireText(edited);
            }
            if (!send[0] && !send[1]) continue;
            const int32_t r = link_ ? link_->setTrigger(t, line, send[0], send[1]) : result::Refused;
            // Here the link turned down the pair as a whole, so the entry names no side. Any other
            // failure ends both loops, which gives one message instead of up to 160.
            if (r == result::InvalidArgument)
                refused.push_back("#" + std::to_string(t + 1) + " line " + std::to_string(line + 1));
            else if (r != result::Ok)
                noConnection = true;
        }
    }
    if (!refused.empty()) {
        std::string list;
        for (const std::string& r : refused) list += (list.empty() ? "" : ", ") + r;
        message(std::string(script_text::kScriptLinesRefused) + list + ".");
    }
    if (noConnection) {
        message(script_text::kNotSent);
        // Lines sent before the failure still differ from the received set, so the next Apply
        // sends them again.
        changesPending_ = true; // nothing was lost: Apply may be tried again
        return ApplyOutcome::NoConnection;
    }
    return refused.empty() ? ApplyOutcome::AllSent : ApplyOutcome::SomeRefused;
}

bool TriggerScriptEditing::apply() { return applyChanges() == ApplyOutcome::AllSent; }

bool TriggerScriptEditing::ok() { return apply(); }

void TriggerScriptEditing::loadFromCard() {
    // The state changes only once the command went out; on failure the edited scripts and the
    // pending mark stay.
    if ((link_ ? link_->sendTriggerLoad() : result::Refused) != result::Ok) {
        message(script_text::kNotSent);
        return;
    }
    phase_ = Phase::Loading;
    changesPending_ = false;
    unread_ = {};
}

void TriggerScriptEditing::saveToCard() {
    const Phase before = phase_;
    // Set before sending, so a field that loses the focus to one of the messages below is not read
    // back as a script.
    phase_ = Phase::Saving;
    unread_ = {};
    // Only a missing connection stops the save. After refused lines the save command still goes
    // out, without those lines having been sent.
    if (applyChanges() == ApplyOutcome::NoConnection) {
        phase_ = before;
        return;
    }
    if ((link_ ? link_->sendTriggerSave() : result::Refused) != result::Ok) {
        message(script_text::kNotSent);
        phase_ = before;
    }
}

int TriggerScriptEditing::test(std::string_view text) {
    if (!fieldsEnabled()) return 0; // the field shows a placeholder, not a script
    return script_field::testLines(
        link_, text, message_ ? message_ : [](const std::string&) {});
}

} // namespace tarvo
