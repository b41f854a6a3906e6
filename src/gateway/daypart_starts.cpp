/*
 * Tests whether a moment falls within the tolerance after some daypart start, counting across
 * midnight.
 */
#include "gateway/daypart_starts.h"

namespace tarvo::gateway {

namespace {

constexpr int kEveryWeekday = 7;
constexpr int kWeekend = 8;
constexpr int kEveryDay = 9;
constexpr int kSunday = 0;
constexpr int kSaturday = 6;
constexpr int kSecondsPerDay = 24 * 3600;

bool coversDay(int code, int weekday) {
    switch (code) {
    case kEveryDay: return true;
    case kEveryWeekday: return weekday != kSunday && weekday != kSaturday;
    case kWeekend: return weekday == kSunday || weekday == kSaturday;
    default: return code == weekday;
    }
}

} // namespace

bool isDaypartStart(const std::vector<DaypartStart>& starts, int weekday, int secondOfDay, int toleranceSeconds) {
    for (const DaypartStart& s : starts) {
        int after = secondOfDay - s.secondOfDay;
        int day = weekday;
        if (after < 0) { // a start just before midnight, seen just after it
            after += kSecondsPerDay;
            // The start then belongs to yesterday. Saturday 86390 seen on Sunday at second 5 gives
            // -86385, then 15 seconds, and day (0 + 6) % 7 = 6. A start later today wraps too, so
            // the tolerance must stay well below a day.
            day = (weekday + 6) % 7;
        }
        if (after <= toleranceSeconds && coversDay(s.day, day)) return true;
    }
    return false;
}

} // namespace tarvo::gateway
