/*
 * Checks the 12-hour clock texts and the hour conversions behind them, mostly around midnight,
 * noon and single-digit values.
 */
#include "panel/time_format.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

// A second of -1 asks for a text without seconds: 0, 5, -1 gives "12:05 AM", while 0, 0, 0 gives
// "12:00:00 AM".
struct TimeCase {
    int hour, minute, second;
    const char* text;
};

TEST(FormatTime, TwelveHourTexts) {
    const TimeCase cases[] = {
        {0, 5, -1, "12:05 AM"},   {13, 30, 7, "1:30:07 PM"}, {23, 59, 59, "11:59:59 PM"}, {12, 0, -1, "12:00 PM"},
        {0, 0, 0, "12:00:00 AM"}, {11, 9, 9, "11:09:09 AM"}, {9, 10, 0, "9:10:00 AM"},    {12, 59, 5, "12:59:05 PM"},
    };
    for (const TimeCase& c : cases) {
        EXPECT_EQ(formatTime(c.hour, c.minute, c.second), c.text) << c.hour << ":" << c.minute;
    }
}

TEST(FormatTime, HourConversionsRoundTrip) {
    const Hour12 midnight = to12Hour(0);
    EXPECT_EQ(midnight.hour, 12);
    EXPECT_EQ(midnight.pm, 0);
    const Hour12 noon = to12Hour(12);
    EXPECT_EQ(noon.hour, 12);
    EXPECT_EQ(noon.pm, 1);
    EXPECT_EQ(to12Hour(13).hour, 1);
    // Each hour of the day must survive the trip: 0 becomes 12 with pm 0, 13 becomes 1 with pm 1.
    for (int hour = 0; hour < 24; ++hour) {
        const Hour12 h = to12Hour(hour);
        EXPECT_GE(h.hour, 1);
        EXPECT_LE(h.hour, 12);
        EXPECT_EQ(to24Hour(h.hour, h.pm), hour);
    }
}

} // namespace
} // namespace tarvo
