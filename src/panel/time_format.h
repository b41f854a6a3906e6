#pragma once
#include <string>

namespace tarvo {

// The 12-hour clock texts of the panel: "1:30:07 PM", "12:05 AM".
// hour 0 to 23; second −1 leaves the seconds out.
std::string formatTime(int hour, int minute, int second);

struct Hour12 {
    int hour = 12; // 1 to 12
    int pm = 0;    // 0 AM, 1 PM
};

// 0 → 12 AM, 13 → 1 PM.
Hour12 to12Hour(int hour);
// 12 AM → 0, 12 PM → 12, 1 PM → 13.
int to24Hour(int hour12, int pm);

} // namespace tarvo
