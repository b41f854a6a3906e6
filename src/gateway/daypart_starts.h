#pragma once
#include <vector>

namespace tarvo::gateway {

// The start of one daypart: its day code (0 Sunday to 6 Saturday, 7 Monday
// to Friday, 8 the weekend, 9 every day) and its second of the day.
struct DaypartStart {
    int day = 0;
    int secondOfDay = 0;
};

// Whether a preset change seen at a unit time (weekday 0 Sunday to 6
// Saturday, second of the day) is the start of a daypart, allowing the
// reports' lag of toleranceSeconds after the start.
bool isDaypartStart(const std::vector<DaypartStart>& starts, int weekday, int secondOfDay, int toleranceSeconds);

} // namespace tarvo::gateway
