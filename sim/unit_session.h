#pragma once
// The unit's side of a session: it reads command lines, keeps the login, the
// echo and the report switches, asks its questions and takes the answers,
// changes the state by the unit's rules, and sends replies and reports.
// Transport-free: the caller feeds lines and the time, and drains output().
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "sim/command_line.h"
#include "sim/meter_model.h"
#include "sim/output_queue.h"
#include "sim/sim_config.h"
#include "sim/transcript.h"
#include "sim/unit_state.h"

namespace tarvo::sim {

enum class LinkKind { Tcp, Serial };

class UnitSession {
public:
    UnitSession(UnitState& state, const SimConfig& config, LinkKind kind, Transcript* transcript);

    // Host local time as seconds since 1970 (the unit's clock follows it); tests replace it.
    void setHostClock(std::function<std::int64_t()> clock) { hostClock_ = std::move(clock); }

    // A client arrived (TCP connection, serial line, modem carrier) or left.
    void attach(std::int64_t now, const std::string& peer);
    void detach(std::int64_t now, const std::string& why);
    bool attached() const { return attached_; }

    // One received line (without its line end).
    void handleLine(const std::string& line, std::int64_t now);
    // Time passes: meters, clock, faults, the schedule.
    void tick(std::int64_t now);
    // The earliest time tick() has something to do.
    std::int64_t nextWake(std::int64_t now) const;

    OutputQueue& output() { return output_; }
    // The byte rate the output keeps to on a line of lineRate bytes a second
    // (0: no limit), slower when every byte is to leave on its own.
    int outputRate(int lineRate) const;

    // The transport should close the connection once the output has left
    // ("end_session" over TCP, a drop fault, a warm boot).
    bool closeRequested() const { return closeRequested_; }
    void clearCloseRequest() { closeRequested_ = false; }
    // While the unit reboots it neither accepts connections nor answers.
    bool rebooting(std::int64_t now) const { return now < rebootUntil_; }
    // The state changed and should be written to the state file.
    bool takeStateDirty() {
        const bool d = stateDirty_;
        stateDirty_ = false;
        return d;
    }

    int level() const { return level_; }
    bool echoOn() const { return echo_; }
    bool stalled() const { return stalled_; }

private:
    enum class Question { None, LosePresetChanges, OverwritePreset, DestroyPreset, LoadSystem, SystemDefaults };

    void reset();
    void runCommand(const UnitCommand& c, std::int64_t now);
    void answerQuestion(const std::string& line, std::int64_t now);
    bool requireLogin(std::int64_t now);

    void sendLine(const std::string& text, std::int64_t now);
    void sendRecord(int type, const std::string& payload, std::int64_t now);
    void sendValues(const std::vector<ParamChange>& values, std::int64_t now);
    void sendPresetList(std::int64_t now);
    void sendCurrentPreset(std::int64_t now);
    void sendDayparts(std::int64_t now);
    void sendClock(std::int64_t now);
    void sendTriggerLine(int trigger, int line, std::int64_t now);
    void sendTriggers(const TriggerScripts* before, std::int64_t now);
    void sendAllValues(std::int64_t now);
    void selectPreset(int n, std::int64_t now);
    void changed() { stateDirty_ = true; }
    std::int64_t replyTime(std::int64_t now) const { return now + config_.faults.delayMs; }
    std::int64_t hostNow() const { return hostClock_(); }
    void runSchedule(std::int64_t now);
    void flood(std::int64_t now);
    void runScriptLine(const std::string& line, std::int64_t now);

    UnitState& state_;
    const SimConfig& config_;
    LinkKind kind_;
    Transcript* transcript_;
    OutputQueue output_;
    MeterModel meters_;
    std::mt19937 rng_{7};
    std::function<std::int64_t()> hostClock_;

    bool attached_ = false;
    std::int64_t attachedAt_ = 0;
    int level_ = 0;
    int account_ = -1;
    bool echo_ = true;
    bool meterOn_ = false, presetOn_ = false, partOn_ = false, timeOn_ = false, triggerOn_ = false, paraOn_ = false;
    Question question_ = Question::None;
    int questionPreset_ = 0;
    std::string questionName_;
    bool stalled_ = false;
    bool closeRequested_ = false;
    bool stateDirty_ = false;
    std::int64_t nextMeter_ = 0, nextClock_ = 0, nextGarbage_ = 0;
    std::int64_t rebootUntil_ = -1;
    std::int64_t floodSince_ = -1; // the flood fault: its start, and the records it has sent
    std::int64_t floodSent_ = 0;
    int badChecksumsLeft_ = 0;
    std::int64_t lastScheduleSecond_ = -1;
};

// The host's local time as seconds since 1970 (UTC offset and daylight saving applied).
std::int64_t hostLocalSeconds();
// "M-F 6:00:00-10:30:00 Rock": a daypart as the unit describes it in messages.
std::string describeDaypart(const Daypart& d);

} // namespace tarvo::sim
