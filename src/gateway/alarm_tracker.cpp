/*
 * Works out which alarms a unit has from its latest status, the thresholds and the times its
 * conditions began. update() derives one condition for each alarm and passes it to held(), which
 * keeps the start times between calls. The off-schedule alarm differs: presetChanged() sets it and
 * update() only reports it. No timer runs here, so an alarm with a hold time appears at the first
 * update() after that time.
 */
#include "gateway/alarm_tracker.h"

#include <cmath>

namespace tarvo::gateway {

void AlarmTracker::presetChanged(bool onSchedule, const QDateTime& now) {
    offSchedule_ = !onSchedule;
    offScheduleSince_ = now;
}

bool AlarmTracker::held(const char* id, bool condition, double holdSeconds, const QDateTime& now) {
    const QString key = QString::fromLatin1(id);
    if (!condition) {
        // A single update without the condition forgets its start, so the hold time begins anew.
        conditionSince_.erase(key);
        return false;
    }
    // try_emplace leaves an existing start alone. With 30 seconds to hold and a start at 10:00:00,
    // an update at 10:00:29 gives false and one at 10:00:30 gives true.
    auto [it, fresh] = conditionSince_.try_emplace(key, now);
    return it->second.msecsTo(now) >= static_cast<qint64>(holdSeconds * 1000);
}

std::vector<ActiveAlarm> AlarmTracker::update(const UnitStatus& s, const QDateTime& now) {
    const bool connected = s.phase == LinkPhase::Connected;
    // A unit handed to a local user, or watched only on demand and idle, is
    // not down.
    const bool down = s.phase == LinkPhase::Connecting || s.phase == LinkPhase::Busy || s.phase == LinkPhase::Refused ||
                      s.phase == LinkPhase::Lost;
    const bool metered = connected && s.meters.has_value();
    // Silence needs both outputs below the limit, while one input is enough for clipping.
    const bool silent =
        metered && s.meters->outputLeft < thresholds_.silenceDb && s.meters->outputRight < thresholds_.silenceDb;
    const bool clipping = metered && (s.meters->inputOver || s.meters->inputLeft >= thresholds_.clipDb ||
                                      s.meters->inputRight >= thresholds_.clipDb);
    const bool clockOff = connected && s.unitClock && std::fabs(s.clockOffsetSeconds) > thresholds_.clockOffsetSeconds;

    std::vector<ActiveAlarm> active;
    const auto add = [&](const char* id, bool on) {
        // held() has run as an argument before this call, so the start is in the map whenever `on`
        // is true.
        if (on) active.push_back({QString::fromLatin1(id), conditionSince_[QString::fromLatin1(id)]});
    };
    add(kLinkDown, held(kLinkDown, down, thresholds_.linkDownSeconds, now));
    add(kOutputSilent, held(kOutputSilent, silent, thresholds_.silenceSeconds, now));
    // With a hold time of 0 the alarm is active from the first update that sees the condition.
    add(kInputClipping, held(kInputClipping, clipping, 0, now));
    add(kClockOffset, held(kClockOffset, clockOff, 0, now));
    // Hidden while the unit is not connected, but not forgotten: it comes back with its old start
    // time.
    if (offSchedule_ && connected) active.push_back({QString::fromLatin1(kPresetOffSchedule), offScheduleSince_});
    return active;
}

} // namespace tarvo::gateway
