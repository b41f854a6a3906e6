#include "sim/unit_session.h"

#include <algorithm>
#include <ctime>

#include "sim/param_catalog.h"
#include "sim/record_encoder.h"
#include "sim/report_payloads.h"

namespace tarvo::sim {

namespace {

// The hour is neither padded nor wrapped: 21600 gives "6:00:00" and 86400 would give "24:00:00".
std::string clockText(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

} // namespace

// The result counts wall-clock seconds, so it jumps by an hour when daylight saving changes;
// runSchedule treats such a jump like a clock that was set.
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
    if (config.faults.byteEveryMs > 0) output_.setBurstLimit(1);
    output_.setByteRate(outputRate(0));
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
    floodSince_ = -1;
    floodSent_ = 0;
}

void UnitSession::attach(std::int64_t now, const std::string& peer) {
    reset();
    attached_ = true;
    // The drop and stall times are measured from here, so each new connection gets the full delay
    // again.
    attachedAt_ = now;
    nextGarbage_ = now + config_.faults.garbageEveryMs;
    if (transcript_) transcript_->event("connected", peer);
}

void UnitSession::detach(std::int64_t, const std::string& why) {
    // A second detach does nothing, so the transcript gets one "disconnected" per connection.
    if (!attached_) return;
    reset();
    // Without this, replies still waiting for their due time could reach the next client.
    output_.clear();
    attached_ = false;
    if (transcript_) transcript_->event("disconnected", why);
}

// --- output

void UnitSession::sendLine(const std::string& text, std::int64_t now) {
    // A stalled session swallows its replies silently; the client sees an open link that says
    // nothing.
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
    // A badChecksumCount of 0 means no limit. With a count of 2, the first two records of the
    // chosen type go out bad and the third is good. Meter reports are exempt.
    if (type == config_.faults.badChecksumType && type != kMeterReport &&
        (config_.faults.badChecksumCount == 0 || badChecksumsLeft_ > 0)) {
        p.bad = true;
        if (badChecksumsLeft_ > 0) --badChecksumsLeft_;
    }
    p.bytes = encodeRecord(type, payload, p.bad) + "\r\n";
    p.text = payload;
    // Meter reports skip the configured reply delay, so they show the present level.
    p.due = type == kMeterReport ? now : replyTime(now);
    output_.push(std::move(p));
}

// Splits the list into records of at most kValuesPerReport; if that were 10, 23 values would go
// out as 10, 10 and 3. An empty list sends nothing.
void UnitSession::sendValues(const std::vector<ParamChange>& values, std::int64_t now) {
    for (std::size_t i = 0; i < values.size(); i += kValuesPerReport) {
        std::vector<ParamChange> part(values.begin() + i,
                                      values.begin() + std::min(values.size(), i + kValuesPerReport));
        sendRecord(kValueReport, valuePayload(part), now);
    }
}

// This function and the next two check their own report switch, so callers may use them after any
// change. The clock, trigger and value senders do not check, and leave that to the caller.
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
            // A line that was emptied must be sent too, or the client would go on showing its old
            // text.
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
    if (!config_.faults.ignoreCommand.empty() && c.word == config_.faults.ignoreCommand) {
        if (transcript_) transcript_->event("fault", "ignore " + c.word);
        return;
    }

    if (echo_) sendLine(line, now);
    if (question_ != Question::None) {
        answerQuestion(line, now);
        return;
    }
    runCommand(c, now);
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
        // A script has nobody to ask, so a needed confirmation counts as given and unsaved changes
        // to the current preset are lost.
        const PresetCheck check = state_.checkSelect(static_cast<int>(c.a));
        if (check == PresetCheck::Ok || check == PresetCheck::NeedsConfirmation)
            selectPreset(static_cast<int>(c.a), now);
    }
}

void UnitSession::runSchedule(std::int64_t now) {
    const std::int64_t unitNow = state_.unitTime(hostNow());
    // tick comes several times a second; this lets each second be handled once.
    if (unitNow == lastScheduleSecond_) return;
    const std::int64_t previous = lastScheduleSecond_;
    // Stored before the checks below, so a clock jump or a disabled schedule leaves no backlog to
    // be replayed later.
    lastScheduleSecond_ = unitNow;
    // Short gaps are made up: from 100 to 103, seconds 101, 102 and 103 are run. A gap of 6 is
    // skipped. The first call, with -1 stored, only records the time.
    if (previous < 0 || unitNow - previous > 5 || unitNow < previous) return; // clock was set: no catching up
    if (state_.value(kSystemTable, kScheduleParamIndex) != 0) return;         // automation disabled
    for (std::int64_t s = previous + 1; s <= unitNow; ++s) {
        // For s = 108000, days is 1, weekday is (1 + 4) % 7 = 5, a Friday, and secondOfDay is
        // 21600, which is 6:00:00.
        const std::int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
        const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7); // 1 January 1970 was a Thursday
        const int secondOfDay = static_cast<int>(s - days * 86400);
        const std::vector<Daypart> dayparts = state_.dayparts(); // scripts may change the schedule
        for (const Daypart& d : dayparts) {
            if (!daysCollide(d.day, weekday)) continue;
            if (d.start == secondOfDay) {
                if (transcript_) transcript_->event("schedule", "start " + describeDaypart(d));
                const int n = state_.findPreset(d.preset);
                // Flag value 1 switches the preset, 2 runs the start scripts and 4 the end
                // scripts. A preset that is not found, or whose algorithm is not installed, is
                // passed over, but the scripts still run.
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
        if (output_.pendingBytes() < 128) sendRecord(kMeterReport, meterPayload(meters_.readings(now, state_)), now);
        nextMeter_ = std::max(nextMeter_ + config_.meterIntervalMs, now - config_.meterIntervalMs);
    }
    if (config_.faults.floodPerSecond > 0) flood(now);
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

int UnitSession::outputRate(int lineRate) const {
    if (config_.faults.byteEveryMs <= 0) return lineRate;
    const int alone = std::max(1000 / config_.faults.byteEveryMs, 1);
    return lineRate > 0 ? std::min(lineRate, alone) : alone;
}

void UnitSession::flood(std::int64_t now) {
    // Bytes the flood may keep queued: a slow line carries as many as it can.
    constexpr std::size_t kFloodBacklog = 1024;
    if (floodSince_ < 0) floodSince_ = now;
    const std::int64_t due = (now - floodSince_) * config_.faults.floodPerSecond / 1000;
    while (floodSent_ < due && output_.pendingBytes() < kFloodBacklog) {
        sendRecord(kMeterReport, meterPayload(meters_.readings(now, state_)), now);
        ++floodSent_;
    }
    floodSent_ = due;
}

std::int64_t UnitSession::nextWake(std::int64_t now) const {
    std::int64_t wake = now + 250; // the schedule looks at the clock a few times a second
    auto consider = [&](bool on, std::int64_t t) {
        if (on && t < wake) wake = t;
    };
    if (attached_ && level_ > 0 && !stalled_) {
        consider(meterOn_, nextMeter_);
        consider(timeOn_, nextClock_);
        consider(config_.faults.garbageEveryMs > 0, nextGarbage_);
        consider(config_.faults.floodPerSecond > 0 && floodSince_ >= 0,
                 floodSince_ + (floodSent_ + 1) * 1000 / std::max(config_.faults.floodPerSecond, 1));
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

} // namespace tarvo::sim
