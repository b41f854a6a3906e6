// The unit's answers to each command line, and to the answers of its questions.
#include "sim/unit_session.h"

#include "sim/param_catalog.h"
#include "sim/report_payloads.h"

namespace tarvo::sim {

namespace {

constexpr const char* kNotLoggedIn = "ERROR: Not logged in";
// Covers each refused deletion and the refused renames that have no message of their own, so the
// text need not name the actual reason.
constexpr const char* kNotUserOrCurrent = "ERROR: Preset must be user and not current";
constexpr const char* kNoCard = "ERROR: No card";

} // namespace

// Settles the open question with one line. Anything but a yes cancels, and the cancelled command
// has to be sent again.
void UnitSession::answerQuestion(const std::string& line, std::int64_t now) {
    const Question q = question_;
    // Cleared before acting, so a question is answered once and the next line is a command again.
    question_ = Question::None;
    // These two questions are shown with "[Y]/n", so an empty line accepts them; for the others an
    // empty line cancels.
    const bool defaultYes = q == Question::LoadSystem || q == Question::SystemDefaults;
    const std::size_t first = line.find_first_not_of(' ');
    // Only the first character that is not a space counts: "  yes" and "Y" both accept, "ok"
    // cancels. A line of nothing but spaces is treated like an empty one.
    const char answer = first == std::string::npos ? '\0' : line[first];
    const bool yes = answer == 'y' || answer == 'Y' || (answer == '\0' && defaultYes);
    if (!yes) {
        sendLine("Work: Cancelled", now);
        return;
    }
    switch (q) {
    case Question::LosePresetChanges: selectPreset(questionPreset_, now); break;
    case Question::OverwritePreset: {
        // Read before the rename, which replaces it; the dayparts below are matched by this name.
        const std::string oldName = state_.preset(questionPreset_) ? state_.preset(questionPreset_)->name : "";
        // Checked again although the question was only asked after a check, because the schedule
        // can switch presets while the question is open.
        if (state_.rename(questionPreset_, questionName_) != PresetCheck::Ok) {
            sendLine(kNotUserOrCurrent, now);
            break;
        }
        // Dayparts refer to presets by name, so those that used the old name must follow or
        // runSchedule would no longer find their preset.
        for (Daypart& d : state_.mutableDayparts())
            if (d.preset == oldName) d.preset = questionName_;
        changed();
        sendLine("Work: Done!", now);
        sendPresetList(now);
        sendDayparts(now);
        break;
    }
    case Question::DestroyPreset:
        // Checked again for the same reason as above: the preset may have become the current one
        // since the question. Dayparts that name a deleted preset are left alone, and runSchedule
        // passes over a name it cannot find.
        if (state_.deletePreset(questionPreset_) != PresetCheck::Ok) {
            sendLine(kNotUserOrCurrent, now);
            break;
        }
        changed();
        sendLine("Work: Done!", now);
        sendPresetList(now);
        break;
    case Question::LoadSystem:
        // The changed values go out before "Work: Done!", and whether or not the "para" reports
        // are on.
        sendValues(state_.loadSystem(), now);
        changed();
        sendLine("Work: Done!", now);
        break;
    case Question::SystemDefaults:
        sendValues(state_.systemDefaults(), now);
        changed();
        sendLine("Work: Done!", now);
        break;
    case Question::None: break;
    }
}

// Sends the refusal itself, so a caller only has to return when this gives false.
bool UnitSession::requireLogin(std::int64_t now) {
    if (level_ > 0) return true;
    sendLine(kNotLoggedIn, now);
    return false;
}

// The common end of a direct selection, a confirmed one, the schedule and script lines. It checks
// nothing: callers must first make sure that the preset exists and its algorithm is installed, and
// settle the question of unsaved changes.
void UnitSession::selectPreset(int n, std::int64_t now) {
    const auto changes = state_.applyPreset(n);
    changed();
    if (level_ == 0) return; // the schedule switched it with nobody logged in
    // Changed values go to any logged-in client, while the preset report also depends on its
    // switch.
    sendValues(changes, now);
    sendCurrentPreset(now);
}

// Works in three stages: verbs that can be handled without a login, switching reports off, and
// then everything behind requireLogin. A case in the first switch has to return, since leaving
// that switch leads on to the login check and the second one.
void UnitSession::runCommand(const UnitCommand& c, std::int64_t now) {
    switch (c.verb) {
    case Verb::Empty: return;
    case Verb::Unknown: sendLine("ERROR: Unknown command " + c.word, now); return;
    case Verb::Malformed: sendLine("ERROR: Syntax " + c.word, now); return;
    case Verb::Echo: sendLine("echo.", now); return;
    case Verb::EchoOn: echo_ = true; return;
    case Verb::EchoOff: echo_ = false; return;
    case Verb::FpLogin:
    case Verb::Login: {
        // The fault gives -1 without asking the state. A refused login changes neither level_ nor
        // account_, so an earlier login stays in force.
        const int account = config_.faults.refuseLogins ? -1 : state_.login(c.text);
        if (account < 0) {
            if (transcript_) transcript_->event("login", "refused");
            sendLine("Invalid password", now);
            return;
        }
        const Account& a = state_.accounts()[account];
        // Kept for Verb::Passwd, which changes the password of this account. Whenever level_ is
        // above 0, account_ holds the index of the last successful login.
        account_ = account;
        level_ = a.level;
        if (transcript_) transcript_->event("login", "level " + std::to_string(level_));
        // The two login verbs differ only in their reply: Login has its own wording, and FpLogin
        // adds the account's flags at levels 1 and 2.
        if (c.verb == Verb::Login) {
            sendLine("Logged on to level " + std::to_string(level_), now);
        } else if (level_ == 1 || level_ == 2) {
            sendLine("Level " + std::to_string(level_) + " " + a.flags, now);
        } else {
            sendLine("Level " + std::to_string(level_), now);
        }
        return;
    }
    case Verb::Logout:
        // Goes down one level at a time. From level 2 the first logout answers "Logout to level 1"
        // and keeps the report switches; the second answers "Logged out" and clears them. At level
        // 0 it just answers "Logged out" again.
        if (level_ > 0) --level_;
        if (level_ == 0) {
            account_ = -1;
            meterOn_ = presetOn_ = partOn_ = timeOn_ = triggerOn_ = paraOn_ = false;
            sendLine("Logged out", now);
        } else {
            sendLine("Logout to level " + std::to_string(level_), now);
        }
        return;
    case Verb::EndSession:
        // Queued before the close is requested; the transport is expected to close only after the
        // output has left, so the client still gets this line.
        sendLine("end_session_ok", now);
        level_ = 0;
        account_ = -1;
        meterOn_ = presetOn_ = partOn_ = timeOn_ = triggerOn_ = paraOn_ = false;
        // A serial link stays open, so the next user must find the echo in its starting state.
        echo_ = true;
        if (kind_ == LinkKind::Tcp) closeRequested_ = true;
        return;
    case Verb::WarmBoot:
        // The one verb in this switch that needs a login, so it asks for itself.
        if (!requireLogin(now)) return;
        sendLine("Rebooting...", now);
        // With bootSeconds at 20 and now at 5000 this is 25000. handleLine ignores lines before
        // that moment and answers again from exactly then on.
        rebootUntil_ = now + config_.bootSeconds * 1000;
        closeRequested_ = kind_ == LinkKind::Tcp;
        level_ = 0;
        meterOn_ = presetOn_ = partOn_ = timeOn_ = triggerOn_ = paraOn_ = false;
        if (transcript_) transcript_->event("warmboot", std::to_string(config_.bootSeconds) + " s");
        return;
    default: break;
    }

    // Everything below needs a login, except switching reports off.
    if (c.verb == Verb::Switch && !c.on) {
        // There is no reply, and a name that matches none of these changes nothing.
        if (c.text == "meter")
            meterOn_ = false;
        else if (c.text == "preset")
            presetOn_ = false;
        else if (c.text == "part")
            partOn_ = false;
        else if (c.text == "time")
            timeOn_ = false;
        else if (c.text == "trigger")
            triggerOn_ = false;
        else if (c.text == "para")
            paraOn_ = false;
        return;
    }
    if (!requireLogin(now)) return;

    switch (c.verb) {
    case Verb::SetPara: {
        const int size = kTableSizes[c.table];
        // Tested before the casts to int below. Values on the command line start at 1 and stored
        // ones at 0, so 1 stores 0 and kMaxReportedValue + 1 stores kMaxReportedValue.
        if (c.a < 0 || c.a >= size || c.b < 1 || c.b > kMaxReportedValue + 1) {
            sendLine("ERROR: Parameter", now);
            return;
        }
        const int index = static_cast<int>(c.a);
        // Only when setValue gives true is the state marked for saving and a report sent. The
        // report reads the value back from the state and does not repeat the client's number.
        if (state_.setValue(c.table, index, static_cast<int>(c.b) - 1)) {
            changed();
            if (paraOn_) sendValues({{c.table, index, state_.value(c.table, index)}}, now);
        }
        return;
    }
    case Verb::ParaInfoCell:
        // The order matters: c.table must be known to lie in 0 to 2 before it indexes kTableSizes.
        if (c.table < 0 || c.table > 2 || c.a < 0 || c.a >= kTableSizes[c.table]) {
            sendLine("ERROR: Parameter", now);
            return;
        }
        // The client asked for this one value, so it is sent even with the "para" reports off.
        sendValues({{c.table, static_cast<int>(c.a), state_.value(c.table, static_cast<int>(c.a))}}, now);
        return;
    case Verb::Switch: // on
        if (c.text == "meter") {
            meterOn_ = true;
            // Makes the first report due at once, but tick sends it, not this command.
            nextMeter_ = now;
        } else if (c.text == "preset") {
            // The switch must be set before the call, because sendPresetList sends nothing while
            // it is off. The same holds for the dayparts. Sending the whole list now gives the
            // client a starting point for later reports.
            presetOn_ = true;
            sendPresetList(now);
        } else if (c.text == "part") {
            partOn_ = true;
            sendDayparts(now);
        } else if (c.text == "time") {
            timeOn_ = true;
            sendClock(now);
            // The clock has just been sent, so the first periodic report waits a full second.
            nextClock_ = now + 1000;
        } else if (c.text == "trigger") {
            triggerOn_ = true;
            sendTriggers(nullptr, now);
        } else if (c.text == "para") {
            paraOn_ = true;
            sendAllValues(now);
        }
        return;
    case Verb::VersionInfo: sendRecord(kVersionReport, versionPayload(state_.identity()), now); return;
    case Verb::SetTime:
        // The host time is passed along because the unit's time is worked out from it through
        // unitTime.
        if (!state_.setTimeOfDay(hostNow(), static_cast<int>(c.a), static_cast<int>(c.b), static_cast<int>(c.c))) {
            sendLine("ERROR: Time", now);
            return;
        }
        changed();
        if (timeOn_) sendClock(now);
        return;
    case Verb::SetDate: // month, day, year
        // The command gives month, day, year and setDate takes the year first: 12, 31, 2024
        // arrives as 2024, 12, 31.
        if (!state_.setDate(hostNow(), static_cast<int>(c.c), static_cast<int>(c.a), static_cast<int>(c.b))) {
            sendLine("ERROR: Date", now);
            return;
        }
        changed();
        if (timeOn_) sendClock(now);
        return;
    case Verb::SelectPreset:
        switch (state_.checkSelect(static_cast<int>(c.a))) {
        case PresetCheck::NoSuchPreset: sendLine("ERROR: Preset number", now); return;
        case PresetCheck::AlgorithmMissing: sendLine("ERROR: Algorithm", now); return;
        case PresetCheck::NeedsConfirmation:
            // Nothing is switched yet. The number is kept in questionPreset_, and answerQuestion
            // makes the selection if the next line says yes.
            question_ = Question::LosePresetChanges;
            questionPreset_ = static_cast<int>(c.a);
            sendLine("WARN : Lose changes to current preset (y/[N])?", now);
            return;
        default: selectPreset(static_cast<int>(c.a), now); return;
        }
    case Verb::RenamePreset: {
        const int n = static_cast<int>(c.a);
        switch (state_.checkRename(n, c.text)) {
        case PresetCheck::NameConflict:
            question_ = Question::OverwritePreset;
            questionPreset_ = n;
            // The new name has to be kept as well, since the answer line carries only the yes or
            // no.
            questionName_ = c.text;
            sendLine("WARN : Preset " + c.text + " exists. Write over? (y/[N])", now);
            return;
        case PresetCheck::BadName: sendLine("ERROR: Name", now); return;
        case PresetCheck::Ok: {
            // A copy, because the rename on the next line changes the name it is read from, and
            // the old one is still needed to find the dayparts.
            const std::string oldName = state_.preset(n)->name;
            state_.rename(n, c.text);
            for (Daypart& d : state_.mutableDayparts())
                if (d.preset == oldName) d.preset = c.text;
            changed();
            sendLine("Work: Done!", now);
            sendPresetList(now);
            sendDayparts(now);
            return;
        }
        default: sendLine(kNotUserOrCurrent, now); return;
        }
    }
    case Verb::DeletePreset: {
        const int n = static_cast<int>(c.a);
        // Asked first, so that the question only comes up for a preset that can be deleted and the
        // name can be read for its text.
        if (state_.checkDelete(n) != PresetCheck::Ok) {
            sendLine(kNotUserOrCurrent, now);
            return;
        }
        question_ = Question::DestroyPreset;
        questionPreset_ = n;
        sendLine("QUES : Confirm destruction of preset " + state_.preset(n)->name + " ?", now);
        return;
    }
    case Verb::SavePreset:
        if (state_.save() != PresetCheck::Ok) {
            sendLine("ERROR: Can not save factory. Use save as", now);
            return;
        }
        changed();
        sendLine("Work: Done!", now);
        // Saving does not change the list of presets, so only the current preset is reported;
        // SaveAs sends the list.
        sendCurrentPreset(now);
        return;
    case Verb::SaveAs:
        switch (state_.saveAs(c.text)) {
        case PresetCheck::Ok:
            changed();
            sendLine("Work: Done!", now);
            sendPresetList(now);
            return;
        case PresetCheck::NameInUse: sendLine("ERROR: Preset name must not be already in use", now); return;
        case PresetCheck::Full: sendLine("ERROR: Preset memory full", now); return;
        default: sendLine("ERROR: Name", now); return;
        }
    case Verb::PartAdd: {
        // Receives the index of the daypart in the way. It is only used in the Overlap case; the
        // -1 is not a valid index.
        int other = -1;
        switch (state_.addDaypart(c.day, c.start, c.end, static_cast<int>(c.a), static_cast<int>(c.b), &other)) {
        case DaypartCheck::Ok:
            changed();
            sendDayparts(now);
            return;
        case DaypartCheck::Overlap:
            sendLine("ERROR: Overlap with " + describeDaypart(state_.dayparts()[other]), now);
            return;
        case DaypartCheck::BadPreset: sendLine("ERROR: Preset number", now); return;
        case DaypartCheck::Full: sendLine("ERROR: Schedule full", now); return;
        default: sendLine("ERROR: Time", now); return;
        }
    }
    case Verb::PartRemove:
        if (state_.removeDaypart(static_cast<int>(c.a), static_cast<int>(c.b)) != DaypartCheck::Ok) {
            sendLine("ERROR: Daypart", now);
            return;
        }
        changed();
        sendDayparts(now);
        return;
    case Verb::PartMod:
        // The day, start and end pick the daypart, c.a the script slot and c.text the new line. A
        // wrong slot has its own message; other failures are reported as "ERROR: Daypart".
        switch (state_.setDaypartScript(c.day, c.start, c.end, static_cast<int>(c.a), c.text)) {
        case DaypartCheck::Ok:
            changed();
            sendDayparts(now);
            return;
        case DaypartCheck::BadSlot: sendLine("ERROR: Slot", now); return;
        default: sendLine("ERROR: Daypart", now); return;
        }
    case Verb::PartSave:
        if (state_.saveSchedule() != CardCheck::Ok) {
            sendLine(kNoCard, now);
            return;
        }
        // The live schedule is the same as before, yet a save to the card also marks the state for
        // writing.
        changed();
        sendLine("Work: Done!", now);
        return;
    case Verb::PartLoad:
        switch (state_.loadSchedule()) {
        case CardCheck::Ok:
            changed();
            sendLine("Work: Done!", now);
            sendDayparts(now);
            return;
        case CardCheck::NoCard: sendLine(kNoCard, now); return;
        case CardCheck::NoFile: sendLine("ERROR: No schedule on card", now); return;
        }
        return;
    case Verb::SysSave:
        if (state_.saveSystem() != CardCheck::Ok) {
            sendLine(kNoCard, now);
            return;
        }
        changed();
        sendLine("Work: Done!", now);
        return;
    case Verb::SysLoad:
    case Verb::SysDefaults:
        // A load is checked before the question, so the client is not asked to confirm something
        // that cannot be done. The defaults skip this, as they need no card.
        if (c.verb == Verb::SysLoad && state_.checkLoadSystem() != CardCheck::Ok) {
            sendLine(state_.checkLoadSystem() == CardCheck::NoCard ? kNoCard : "ERROR: No system file on card", now);
            return;
        }
        // Both verbs ask with the same text; question_ alone remembers which one an answer, or an
        // empty line, will carry out.
        question_ = c.verb == Verb::SysLoad ? Question::LoadSystem : Question::SystemDefaults;
        sendLine("WARN : Losing current system settings. Continue? ([Y]/n)?", now);
        return;
    case Verb::SetTrigger: {
        int trigger = 0, line = 0;
        // On success trigger and line tell which line was changed, so that just this one is
        // reported and not the whole set.
        if (!state_.setTriggerLine(static_cast<int>(c.a), static_cast<int>(c.b), c.text, &trigger, &line)) {
            sendLine("ERROR: Trigger", now);
            return;
        }
        changed();
        if (triggerOn_) sendTriggerLine(trigger, line, now);
        return;
    }
    case Verb::TrigSave:
        if (state_.saveTriggers() != CardCheck::Ok) {
            sendLine(kNoCard, now);
            return;
        }
        changed();
        sendLine("Work: Done!", now);
        return;
    case Verb::TrigLoad: {
        // Must be a copy: loadTriggers replaces the scripts, and sendTriggers needs the old ones
        // to report lines that had text and are now empty.
        const TriggerScripts before = state_.triggers();
        switch (state_.loadTriggers()) {
        case CardCheck::Ok:
            changed();
            sendLine("Work: Done!", now);
            if (triggerOn_) sendTriggers(&before, now);
            return;
        case CardCheck::NoCard: sendLine(kNoCard, now); return;
        case CardCheck::NoFile: sendLine("ERROR: No trigger file on card", now); return;
        }
        return;
    }
    case Verb::Passwd:
        // requireLogin has passed, so account_ is the index of a logged-in account here.
        switch (state_.changePassword(account_, c.texts[0], c.texts[1], c.texts[2])) {
        case PasswordCheck::Ok:
            changed();
            sendLine("Password set", now);
            return;
        case PasswordCheck::OldWrong: sendLine("ERROR: Old", now); return;
        case PasswordCheck::NewMismatch: sendLine("ERROR: New", now); return;
        }
        return;
    // Reached by a verb that has no case in either switch, for example one added to the parser but
    // not here. Without a login the answer is kNotLoggedIn instead.
    default: sendLine("ERROR: Unknown command " + c.word, now); return;
    }
}

} // namespace tarvo::sim
