/*
 * Checks the conversion of a 32-bit count of seconds since 1970 into calendar fields. One
 * parameterised test runs over a table of pairs, most of which sit at the edges of leap days and
 * years. Day 59 of 1972 and of 2000, counting from 0, is 29 February, but day 59 of 2100 is 1
 * March, since 2100 is no leap year.
 */
#include <gtest/gtest.h>

#include "link/reports/unit_calendar.h"

namespace tarvo {
namespace {

struct CalendarCase {
    // The table multiplies by 86400u because (47482 + 59) * 86400 = 4107542400 overflows a signed
    // 32-bit int but fits in this field.
    uint32_t seconds;
    UnitCalendar expected;
};

class UnitCalendarTest : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(UnitCalendarTest, ConvertsSecondsSince1970) {
    const auto& c = GetParam();
    UnitCalendar got = unitTimeToCalendar(c.seconds);
    // Fields are compared singly so that a failure names the one that differs.
    EXPECT_EQ(got.year, c.expected.year);
    EXPECT_EQ(got.month, c.expected.month);
    EXPECT_EQ(got.day, c.expected.day);
    EXPECT_EQ(got.hour, c.expected.hour);
    EXPECT_EQ(got.minute, c.expected.minute);
    EXPECT_EQ(got.second, c.expected.second);
}

// Day counts: 1972-01-01 is day 730, 2000-01-01 day 10957, 2100-01-01 day 47482.
INSTANTIATE_TEST_SUITE_P(Calendar, UnitCalendarTest,
                         ::testing::Values(CalendarCase{0, {1970, 1, 1, 0, 0, 0}},
                                           CalendarCase{86400, {1970, 1, 2, 0, 0, 0}},
                                           CalendarCase{(730 + 59) * 86400u, {1972, 2, 29, 0, 0, 0}},
                                           CalendarCase{(730 + 60) * 86400u, {1972, 3, 1, 0, 0, 0}},
                                           CalendarCase{(730 + 366) * 86400u - 1, {1972, 12, 31, 23, 59, 59}},
                                           CalendarCase{(10957 + 59) * 86400u + 45296, {2000, 2, 29, 12, 34, 56}},
                                           CalendarCase{(10957 + 60) * 86400u, {2000, 3, 1, 0, 0, 0}},
                                           CalendarCase{(47482 + 58) * 86400u + 86399, {2100, 2, 28, 23, 59, 59}},
                                           CalendarCase{(47482 + 59) * 86400u, {2100, 3, 1, 0, 0, 0}},
                                           CalendarCase{4294967295u, {2106, 2, 7, 6, 28, 15}}));

} // namespace
} // namespace tarvo
