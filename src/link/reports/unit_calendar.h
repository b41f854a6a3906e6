#pragma once
#include <cstdint>

namespace tarvo {

// A moment of the unit's clock in the Gregorian calendar. The unit counts in its
// own local time, so no zone or daylight-saving shift is ever applied.
struct UnitCalendar {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
};

// Seconds since 1 January 1970 00:00 (the unit's clock word) to date and time.
UnitCalendar unitTimeToCalendar(uint32_t seconds);

} // namespace tarvo
