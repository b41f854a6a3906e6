#include "sim/unit_session.h"

#include <ctime>

#include "sim/param_catalog.h"
#include "sim/record_encoder.h"
#include "sim/report_payloads.h"

namespace tarvo::sim {

namespace {

constexpr const char* kNotLoggedIn = "ERROR: Not logged in";
constexpr const char* kNotUserOrCurrent = "ERROR: Preset must be user and not current";
constexpr const char* kNoCard = "ERROR: No card";

std::string clockText(int seconds) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

}  // namespace

std::int64_t hostLocalSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

std::string describeDaypart(const Daypart& d) {
  return std::string(dayName(d.day)) + " " + clockText(d.start) + "-" + clockText(d.end) + " " + d.preset;
}

UnitSession::UnitSession(UnitState& state, const SimConfig& config, LinkKind kind, Transcript* transcript)
    : state_(state), config_(config), kind_(kind), transcript_(transcript), meters_(11), hostClock_(hostLocalSeconds) {
  output_.setTranscript(transcript);
  badChecksumsLeft_ = config.faults.badChecksumCount;
}

void UnitSession::reset() {
  level_ = 0;
  account_ = -1;
  echo_ = true;
  meterOn_ = presetOn_ = partOn_ = timeOn_ = triggerOn_ = paraOn_ = false;
  question_ = Question::None;
  stalled_ = false;
  closeRequested_ = false;
}

void UnitSession::attach(std::int64_t now, const std::string& peer) {
  reset();
  attached_ = true;
  attachedAt_ = now;
  nextGarbage_ = now + config_.faults.garbageEveryMs;
  if (transcript_) transcript_->event("connected", peer);
}

void UnitSession::detach(std::int64_t, const std::string& why) {
  if (!attached_) return;
  reset();
  output_.clear();
  attached_ = false;
  if (transcript_) transcript_->event("disconnected", why);
}

// --- output

void UnitSession::sendLine(const std::string& text, std::int64_t now) {
  if (stalled_ || !attached_) return;
  OutputPiece p;
  p.kind = OutputPiece::Kind::Line;
  p.bytes = text + "\r\n";
  p.text = text;
  p.due = replyTime(now);
  output_.push(std::move(p));
}

void UnitSession::sendRecord(int type, const std::string& payload, std::int64_t now) {
  if (stalled_ || !attached_) return;
  OutputPiece p;
  p.kind = OutputPiece::Kind::Record;
  p.recordType = type;
  if (type == config_.faults.badChecksumType && type != kMeterReport &&
      (config_.faults.badChecksumCount == 0 || badChecksumsLeft_ > 0)) {
    p.bad = true;
    if (badChecksumsLeft_ > 0) --badChecksumsLeft_;
  }
  p.bytes = encodeRecord(type, payload, p.bad) + "\r\n";
  p.text = payload;
  p.due = type == kMeterReport ? now : replyTime(now);
  output_.push(std::move(p));
}

void UnitSession::sendValues(const std::vector<ParamChange>& values, std::int64_t now) {
  for (std::size_t i = 0; i < values.size(); i += kValuesPerReport) {
    std::vector<ParamChange> part(values.begin() + i,
                                  values.begin() + std::min(values.size(), i + kValuesPerReport));
    sendRecord(kValueReport, valuePayload(part), now);
  }
}

void UnitSession::sendPresetList(std::int64_t now) {
  if (presetOn_) sendRecord(kPresetReport, presetListPayload(state_), now);
}

void UnitSession::sendCurrentPreset(std::int64_t now) {
  if (presetOn_) sendRecord(kPresetReport, currentPresetPayload(state_), now);
}

void UnitSession::sendDayparts(std::int64_t now) {
  if (partOn_) sendRecord(kDaypartReport, daypartPayload(state_.dayparts()), now);
}

void UnitSession::sendClock(std::int64_t now) {
  sendRecord(kClockReport, clockPayload(state_.unitTime(hostNow())), now);
}

void UnitSession::sendTriggerLine(int trigger, int line, std::int64_t now) {
  sendRecord(kTriggerReport, triggerPayload(state_.triggers(), trigger, line), now);
}

// Line 0 of every trigger, and every line that has text now or had text before.
void UnitSession::sendTriggers(const TriggerScripts* before, std::int64_t now) {
  const TriggerScripts& t = state_.triggers();
  for (int trig = 0; trig < kTriggerCount; ++trig)
    for (int line = 0; line < kTriggerLines; ++line) {
      bool send = line == 0 || !t[trig][0][line].empty() || !t[trig][1][line].empty();
      if (before) send = send || !(*before)[trig][0][line].empty() || !(*before)[trig][1][line].empty();
      if (send) sendTriggerLine(trig, line, now);
    }
}

void UnitSession::sendAllValues(std::int64_t now) {
  std::vector<ParamChange> all;
  for (const ParamInfo& p : paramCatalog()) all.push_back({p.table, p.index, state_.value(p.table, p.index)});
  sendValues(all, now);
}

// --- input

void UnitSession::handleLine(const std::string& line, std::int64_t now) {
  if (transcript_) transcript_->lineIn(line);
  if (!attached_ || rebooting(now)) return;
  const UnitCommand c = parseCommandLine(line);

  if (!config_.faults.dropOnCommand.empty() && c.word == config_.faults.dropOnCommand) {
    if (transcript_) transcript_->event("fault", "drop on " + c.word);
    output_.clear();
    closeRequested_ = true;
    return;
  }
  if (!config_.faults.stallOnCommand.empty() && c.word == config_.faults.stallOnCommand && !stalled_) {
    if (transcript_) transcript_->event("fault", "stall on " + c.word);
    stalled_ = true;
  }
  if (stalled_) return;

  if (echo_) sendLine(line, now);
  if (question_ != Question::None) {
    answerQuestion(line, now);
    return;
  }
  runCommand(c, now);
}

void UnitSession::answerQuestion(const std::string& line, std::int64_t now) {
  const Question q = question_;
  question_ = Question::None;
  const bool defaultYes = q == Question::LoadSystem || q == Question::SystemDefaults;
  const std::size_t first = line.find_first_not_of(' ');
  const char answer = first == std::string::npos ? '\0' : line[first];
  const bool yes = answer == 'y' || answer == 'Y' || (answer == '\0' && defaultYes);
  if (!yes) {
    sendLine("Work: Cancelled", now);
    return;
  }
  switch (q) {
    case Question::LosePresetChanges:
      selectPreset(questionPreset_, now);
      break;
    case Question::OverwritePreset: {
      const std::string oldName = state_.preset(questionPreset_) ? state_.preset(questionPreset_)->name : "";
      if (state_.rename(questionPreset_, questionName_) != PresetCheck::Ok) {
        sendLine(kNotUserOrCurrent, now);
        break;
      }
      for (Daypart& d : state_.mutableDayparts())
        if (d.preset == oldName) d.preset = questionName_;
      changed();
      sendLine("Work: Done!", now);
      sendPresetList(now);
      sendDayparts(now);
      break;
    }
    case Question::DestroyPreset:
      if (state_.deletePreset(questionPreset_) != PresetCheck::Ok) {
        sendLine(kNotUserOrCurrent, now);
        break;
      }
      changed();
      sendLine("Work: Done!", now);
      sendPresetList(now);
      break;
    case Question::LoadSystem:
      sendValues(state_.loadSystem(), now);
      changed();
      sendLine("Work: Done!", now);
      break;
    case Question::SystemDefaults:
      sendValues(state_.systemDefaults(), now);
      changed();
      sendLine("Work: Done!", now);
      break;
    case Question::None:
      break;
  }
}

bool UnitSession::requireLogin(std::int64_t now) {
  if (level_ > 0) return true;
  sendLine(kNotLoggedIn, now);
  return false;
}

void UnitSession::selectPreset(int n, std::int64_t now) {
  const auto changes = state_.applyPreset(n);
  changed();
  if (level_ == 0) return;  // the schedule switched it with nobody logged in
  sendValues(changes, now);
  sendCurrentPreset(now);
}

void UnitSession::runCommand(const UnitCommand& c, std::int64_t now) {
  switch (c.verb) {
    case Verb::Empty:
      return;
    case Verb::Unknown:
      sendLine("ERROR: Unknown command " + c.word, now);
      return;
    case Verb::Malformed:
      sendLine("ERROR: Syntax " + c.word, now);
      return;
    case Verb::Echo:
      sendLine("echo.", now);
      return;
    case Verb::EchoOn:
      echo_ = true;
      return;
    case Verb::EchoOff:
      echo_ = false;
      return;
    case Verb::FpLogin:
    case Verb::Login: {
      const int account = config_.faults.refuseLogins ? -1 : state_.login(c.text);
      if (account < 0) {
        if (transcript_) transcript_->event("login", "refused");
        sendLine("Invalid password", now);
        return;
      }
      const Account& a = state_.accounts()[account];
      account_ = account;
      level_ = a.level;
      if (transcript_) transcript_->event("login", "level " + std::to_string(level_));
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
      sendLine("end_session_ok", now);
      level_ = 0;
      account_ = -1;
      meterOn_ = presetOn_ = partOn_ = timeOn_ = triggerOn_ = paraOn_ = false;
      echo_ = true;
      if (kind_ == LinkKind::Tcp) closeRequested_ = true;
      return;
    case Verb::WarmBoot:
      if (!requireLogin(now)) return;
      sendLine("Rebooting...", now);
      rebootUntil_ = now + config_.bootSeconds * 1000;
      closeRequested_ = kind_ == LinkKind::Tcp;
      level_ = 0;
      meterOn_ = presetOn_ = partOn_ = timeOn_ = triggerOn_ = paraOn_ = false;
      if (transcript_) transcript_->event("warmboot", std::to_string(config_.bootSeconds) + " s");
      return;
    default:
      break;
  }

  // Everything below needs a login, except switching reports off.
  if (c.verb == Verb::Switch && !c.on) {
    if (c.text == "meter") meterOn_ = false;
    else if (c.text == "preset") presetOn_ = false;
    else if (c.text == "part") partOn_ = false;
    else if (c.text == "time") timeOn_ = false;
    else if (c.text == "trigger") triggerOn_ = false;
    else if (c.text == "para") paraOn_ = false;
    return;
  }
  if (!requireLogin(now)) return;

  switch (c.verb) {
    case Verb::SetPara: {
      const int size = kTableSizes[c.table];
      if (c.a < 0 || c.a >= size || c.b < 1 || c.b > kMaxReportedValue + 1) {
        sendLine("ERROR: Parameter", now);
        return;
      }
      const int index = static_cast<int>(c.a);
      if (state_.setValue(c.table, index, static_cast<int>(c.b) - 1)) {
        changed();
        if (paraOn_) sendValues({{c.table, index, state_.value(c.table, index)}}, now);
      }
      return;
    }
    case Verb::ParaInfoCell:
      if (c.table < 0 || c.table > 2 || c.a < 0 || c.a >= kTableSizes[c.table]) {
        sendLine("ERROR: Parameter", now);
        return;
      }
      sendValues({{c.table, static_cast<int>(c.a), state_.value(c.table, static_cast<int>(c.a))}}, now);
      return;
    case Verb::Switch:  // on
      if (c.text == "meter") {
        meterOn_ = true;
        nextMeter_ = now;
      } else if (c.text == "preset") {
        presetOn_ = true;
        sendPresetList(now);
      } else if (c.text == "part") {
        partOn_ = true;
        sendDayparts(now);
      } else if (c.text == "time") {
        timeOn_ = true;
        sendClock(now);
        nextClock_ = now + 1000;
      } else if (c.text == "trigger") {
        triggerOn_ = true;
        sendTriggers(nullptr, now);
      } else if (c.text == "para") {
        paraOn_ = true;
        sendAllValues(now);
      }
      return;
    case Verb::VersionInfo:
      sendRecord(kVersionReport, versionPayload(state_.identity()), now);
      return;
    case Verb::SetTime:
      if (!state_.setTimeOfDay(hostNow(), static_cast<int>(c.a), static_cast<int>(c.b), static_cast<int>(c.c))) {
        sendLine("ERROR: Time", now);
        return;
      }
      changed();
      if (timeOn_) sendClock(now);
      return;
    case Verb::SetDate:  // month, day, year
      if (!state_.setDate(hostNow(), static_cast<int>(c.c), static_cast<int>(c.a), static_cast<int>(c.b))) {
        sendLine("ERROR: Date", now);
        return;
      }
      changed();
      if (timeOn_) sendClock(now);
      return;
    case Verb::SelectPreset:
      switch (state_.checkSelect(static_cast<int>(c.a))) {
        case PresetCheck::NoSuchPreset:
          sendLine("ERROR: Preset number", now);
          return;
        case PresetCheck::AlgorithmMissing:
          sendLine("ERROR: Algorithm", now);
          return;
        case PresetCheck::NeedsConfirmation:
          question_ = Question::LosePresetChanges;
          questionPreset_ = static_cast<int>(c.a);
          sendLine("WARN : Lose changes to current preset (y/[N])?", now);
          return;
        default:
          selectPreset(static_cast<int>(c.a), now);
          return;
      }
    case Verb::RenamePreset: {
      const int n = static_cast<int>(c.a);
      switch (state_.checkRename(n, c.text)) {
        case PresetCheck::NameConflict:
          question_ = Question::OverwritePreset;
          questionPreset_ = n;
          questionName_ = c.text;
          sendLine("WARN : Preset " + c.text + " exists. Write over? (y/[N])", now);
          return;
        case PresetCheck::BadName:
          sendLine("ERROR: Name", now);
          return;
        case PresetCheck::Ok: {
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
        default:
          sendLine(kNotUserOrCurrent, now);
          return;
      }
    }
    case Verb::DeletePreset: {
      const int n = static_cast<int>(c.a);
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
      sendCurrentPreset(now);
      return;
    case Verb::SaveAs:
      switch (state_.saveAs(c.text)) {
        case PresetCheck::Ok:
          changed();
          sendLine("Work: Done!", now);
          sendPresetList(now);
          return;
        case PresetCheck::NameInUse:
          sendLine("ERROR: Preset name must not be already in use", now);
          return;
        case PresetCheck::Full:
          sendLine("ERROR: Preset memory full", now);
          return;
        default:
          sendLine("ERROR: Name", now);
          return;
      }
    case Verb::PartAdd: {
      int other = -1;
      switch (state_.addDaypart(c.day, c.start, c.end, static_cast<int>(c.a), static_cast<int>(c.b), &other)) {
        case DaypartCheck::Ok:
          changed();
          sendDayparts(now);
          return;
        case DaypartCheck::Overlap:
          sendLine("ERROR: Overlap with " + describeDaypart(state_.dayparts()[other]), now);
          return;
        case DaypartCheck::BadPreset:
          sendLine("ERROR: Preset number", now);
          return;
        case DaypartCheck::Full:
          sendLine("ERROR: Schedule full", now);
          return;
        default:
          sendLine("ERROR: Time", now);
          return;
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
      switch (state_.setDaypartScript(c.day, c.start, c.end, static_cast<int>(c.a), c.text)) {
        case DaypartCheck::Ok:
          changed();
          sendDayparts(now);
          return;
        case DaypartCheck::BadSlot:
          sendLine("ERROR: Slot", now);
          return;
        default:
          sendLine("ERROR: Daypart", now);
          return;
      }
    case Verb::PartSave:
      if (state_.saveSchedule() != CardCheck::Ok) {
        sendLine(kNoCard, now);
        return;
      }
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
        case CardCheck::NoCard:
          sendLine(kNoCard, now);
          return;
        case CardCheck::NoFile:
          sendLine("ERROR: No schedule on card", now);
          return;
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
      if (c.verb == Verb::SysLoad && state_.checkLoadSystem() != CardCheck::Ok) {
        sendLine(state_.checkLoadSystem() == CardCheck::NoCard ? kNoCard : "ERROR: No system file on card", now);
        return;
      }
      question_ = c.verb == Verb::SysLoad ? Question::LoadSystem : Question::SystemDefaults;
      sendLine("WARN : Losing current system settings. Continue? ([Y]/n)?", now);
      return;
    case Verb::SetTrigger: {
      int trigger = 0, line = 0;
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
      const TriggerScripts before = state_.triggers();
      switch (state_.loadTriggers()) {
        case CardCheck::Ok:
          changed();
          sendLine("Work: Done!", now);
          if (triggerOn_) sendTriggers(&before, now);
          return;
        case CardCheck::NoCard:
          sendLine(kNoCard, now);
          return;
        case CardCheck::NoFile:
          sendLine("ERROR: No trigger file on card", now);
          return;
      }
      return;
    }
    case Verb::Passwd:
      switch (state_.changePassword(account_, c.texts[0], c.texts[1], c.texts[2])) {
        case PasswordCheck::Ok:
          changed();
          sendLine("Password set", now);
          return;
        case PasswordCheck::OldWrong:
          sendLine("ERROR: Old", now);
          return;
        case PasswordCheck::NewMismatch:
          sendLine("ERROR: New", now);
          return;
      }
      return;
    default:
      sendLine("ERROR: Unknown command " + c.word, now);
      return;
  }
}

// --- time

// A line of a daypart script, run by the unit itself: parameter and preset
// commands take effect (and are reported to a logged-in client); others are noted.
void UnitSession::runScriptLine(const std::string& line, std::int64_t now) {
  const UnitCommand c = parseCommandLine(line);
  if (transcript_) transcript_->event("script", line);
  if (c.verb == Verb::SetPara && c.a >= 0 && c.a < kTableSizes[c.table] && c.b >= 1 && c.b <= kMaxReportedValue + 1) {
    const int index = static_cast<int>(c.a);
    if (state_.setValue(c.table, index, static_cast<int>(c.b) - 1)) {
      changed();
      if (level_ > 0) sendValues({{c.table, index, state_.value(c.table, index)}}, now);
    }
  } else if (c.verb == Verb::SelectPreset) {
    const PresetCheck check = state_.checkSelect(static_cast<int>(c.a));
    if (check == PresetCheck::Ok || check == PresetCheck::NeedsConfirmation) selectPreset(static_cast<int>(c.a), now);
  }
}

void UnitSession::runSchedule(std::int64_t now) {
  const std::int64_t unitNow = state_.unitTime(hostNow());
  if (unitNow == lastScheduleSecond_) return;
  const std::int64_t previous = lastScheduleSecond_;
  lastScheduleSecond_ = unitNow;
  if (previous < 0 || unitNow - previous > 5 || unitNow < previous) return;  // clock was set: no catching up
  if (state_.value(kSystemTable, kScheduleParamIndex) != 0) return;          // automation disabled
  for (std::int64_t s = previous + 1; s <= unitNow; ++s) {
    const std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1 January 1970 was a Thursday
    const int secondOfDay = static_cast<int>(s - days * 86400);
    const std::vector<Daypart> dayparts = state_.dayparts();  // scripts may change the schedule
    for (const Daypart& d : dayparts) {
      if (!daysCollide(d.day, weekday)) continue;
      if (d.start == secondOfDay) {
        if (transcript_) transcript_->event("schedule", "start " + describeDaypart(d));
        const int n = state_.findPreset(d.preset);
        if ((d.flags & 1) && n && state_.algorithmInstalled(state_.preset(n)->algorithm)) selectPreset(n, now);
        if (d.flags & 2)
          for (const std::string& line : d.startScripts)
            if (!line.empty()) runScriptLine(line, now);
      }
      if (d.end == secondOfDay && (d.flags & 4)) {
        if (transcript_) transcript_->event("schedule", "end " + describeDaypart(d));
        for (const std::string& line : d.endScripts)
          if (!line.empty()) runScriptLine(line, now);
      }
    }
  }
}

void UnitSession::tick(std::int64_t now) {
  runSchedule(now);
  if (!attached_) return;
  if (config_.faults.dropAfterSeconds >= 0 && now - attachedAt_ >= config_.faults.dropAfterSeconds * 1000 &&
      !closeRequested_) {
    if (transcript_) transcript_->event("fault", "drop after time");
    output_.clear();
    closeRequested_ = true;
    return;
  }
  if (config_.faults.stallAfterSeconds >= 0 && now - attachedAt_ >= config_.faults.stallAfterSeconds * 1000 &&
      !stalled_) {
    if (transcript_) transcript_->event("fault", "stall after time");
    stalled_ = true;
  }
  if (stalled_ || level_ == 0) return;

  if (meterOn_ && now >= nextMeter_) {
    // Meters are the first to give way when the line is slower than the reports.
    if (output_.pendingBytes() < 128)
      sendRecord(kMeterReport, meterPayload(meters_.readings(now, state_)), now);
    nextMeter_ = std::max(nextMeter_ + config_.meterIntervalMs, now - config_.meterIntervalMs);
  }
  if (timeOn_ && now >= nextClock_) {
    sendClock(now);
    nextClock_ = std::max(nextClock_ + 1000, now - 1000);
  }
  if (config_.faults.garbageEveryMs > 0 && now >= nextGarbage_) {
    OutputPiece p;
    p.kind = OutputPiece::Kind::Garbage;
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 16; ++i) p.bytes += static_cast<char>(byte(rng_));
    p.bytes += "\r\n";
    p.due = now;
    output_.push(std::move(p));
    nextGarbage_ = now + config_.faults.garbageEveryMs;
  }
}

std::int64_t UnitSession::nextWake(std::int64_t now) const {
  std::int64_t wake = now + 250;  // the schedule looks at the clock a few times a second
  auto consider = [&](bool on, std::int64_t t) {
    if (on && t < wake) wake = t;
  };
  if (attached_ && level_ > 0 && !stalled_) {
    consider(meterOn_, nextMeter_);
    consider(timeOn_, nextClock_);
    consider(config_.faults.garbageEveryMs > 0, nextGarbage_);
  }
  if (attached_) {
    consider(config_.faults.dropAfterSeconds >= 0 && !closeRequested_,
             attachedAt_ + static_cast<std::int64_t>(config_.faults.dropAfterSeconds * 1000));
    consider(config_.faults.stallAfterSeconds >= 0 && !stalled_,
             attachedAt_ + static_cast<std::int64_t>(config_.faults.stallAfterSeconds * 1000));
  }
  consider(rebootUntil_ > now, rebootUntil_);
  return wake < now ? now : wake;
}

}  // namespace tarvo::sim
