/*
 * Converts between 24-hour and 12-hour clock values with remainders of 12 and builds the panel's
 * time texts on that conversion.
 */
#include "panel/time_format.h"

#include <cstdio>

namespace tarvo {

Hour12 to12Hour(int hour) {
    Hour12 result;
    result.hour = hour % 12;
    if (result.hour == 0) {
        result.hour = 12;
    }
    result.pm = hour / 12;
    return result;
}

// The remainder turns 12 into 0 before the half day is added: 12 PM gives 0 + 12 = 12.
int to24Hour(int hour12, int pm) { return hour12 % 12 + 12 * pm; }

std::string formatTime(int hour, int minute, int second) {
    const Hour12 h = to12Hour(hour);
    char buffer[48];
    if (second != -1) {
        std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", h.hour, minute, second, hour < 12 ? "AM" : "PM");
    } else {
        std::snprintf(buffer, sizeof buffer, "%d:%02d %s", h.hour, minute, hour < 12 ? "AM" : "PM");
    }
    return buffer;
}

} // namespace tarvo
