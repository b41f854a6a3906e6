#pragma once
#include <QDateTime>
#include <QString>
#include <array>
#include <map>
#include <vector>

#include "gateway/alarm_thresholds.h"
#include "gateway/unit_status.h"

namespace tarvo::gateway {

// The gateway's own alarms for one unit, worked out from its status each
// time it changes: link_down, output_silent, input_clipping, clock_offset
// and preset_off_schedule.
class AlarmTracker {
public:
    static constexpr const char* kLinkDown = "link_down";
    static constexpr const char* kOutputSilent = "output_silent";
    static constexpr const char* kInputClipping = "input_clipping";
    static constexpr const char* kClockOffset = "clock_offset";
    static constexpr const char* kPresetOffSchedule = "preset_off_schedule";
    static constexpr std::array<const char*, 5> kAll = {kLinkDown, kOutputSilent, kInputClipping, kClockOffset,
                                                        kPresetOffSchedule};

    explicit AlarmTracker(AlarmThresholds thresholds = {}) : thresholds_(thresholds) {}
    void setThresholds(const AlarmThresholds& thresholds) { thresholds_ = thresholds; }

    // A preset change was seen: on schedule (a daypart started) or not.
    void presetChanged(bool onSchedule, const QDateTime& now);

    // The alarms active at now for this status, each with the time it began.
    std::vector<ActiveAlarm> update(const UnitStatus& status, const QDateTime& now);

private:
    // Keeps a condition's start while it holds; true once it held for holdSeconds.
    bool held(const char* id, bool condition, double holdSeconds, const QDateTime& now);

    AlarmThresholds thresholds_;
    std::map<QString, QDateTime> conditionSince_;
    bool offSchedule_ = false;
    QDateTime offScheduleSince_;
};

} // namespace tarvo::gateway
