// The day collisions, time overlaps and list texts of dayparts.
#include <gtest/gtest.h>

#include <string>

#include "link/reports/daypart_list.h"
#include "operations/daypart_rules.h"

namespace tarvo {
namespace {

// These tests check the rules that decide whether two dayparts clash and the texts in which a
// daypart is shown. Day codes 0 to 6 run from Sunday to Saturday, 7 covers Monday to Friday, 8 the
// weekend and 9 every day. One table tries pairs of day codes, a second tries whole spans, where
// both the days and the times must meet, and plain tests cover the conversion to seconds, the day
// words and the list line.
struct DayPair {
    int d;
    int e;
    bool collide;
};

class DayCollision : public ::testing::TestWithParam<DayPair> {};

// A collision has no direction, so each pair is written once in the table and tried both ways
// round. The streamed codes tell which order failed.
TEST_P(DayCollision, BothOrdersAgree) {
    const DayPair p = GetParam();
    EXPECT_EQ(daysCollide(p.d, p.e), p.collide) << p.d << " with " << p.e;
    EXPECT_EQ(daysCollide(p.e, p.d), p.collide) << p.e << " with " << p.d;
}

INSTANTIATE_TEST_SUITE_P(Days, DayCollision,
                         ::testing::Values(
                             // the same day, single and grouped
                             DayPair{0, 0, true}, DayPair{3, 3, true}, DayPair{6, 6, true}, DayPair{7, 7, true},
                             DayPair{8, 8, true}, DayPair{9, 9, true},
                             // different single days
                             DayPair{0, 1, false}, DayPair{1, 2, false}, DayPair{5, 6, false}, DayPair{6, 0, false},
                             // Monday to Friday covers 1 to 5 only
                             DayPair{7, 1, true}, DayPair{7, 3, true}, DayPair{7, 5, true}, DayPair{7, 0, false},
                             DayPair{7, 6, false},
                             // the weekend covers 6 and 0 only
                             DayPair{8, 6, true}, DayPair{8, 0, true}, DayPair{8, 1, false}, DayPair{8, 5, false},
                             // weekdays and weekend never meet
                             DayPair{7, 8, false},
                             // every day meets everything
                             DayPair{9, 0, true}, DayPair{9, 4, true}, DayPair{9, 6, true}, DayPair{9, 7, true},
                             DayPair{9, 8, true}));

struct SpanCase {
    const char* name;
    DaypartSpan a;
    DaypartSpan b;
    bool overlap;
};

// Shortens the span table to seconds since midnight: h(9, 30) is 9 * 3600 + 30 * 60 = 34200.
constexpr int h(int hour, int minute = 0, int second = 0) { return secondOfDay(hour, minute, second); }

class SpanOverlap : public ::testing::TestWithParam<SpanCase> {};

// A grouped day code and a single one may stand on either side, so the result must not depend on
// which span comes first.
TEST_P(SpanOverlap, IsSymmetric) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(daypartsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(daypartsOverlap(c.b, c.a), c.overlap);
}

// The end second does not belong to a span: 9:00 to 10:00 ends at 36000, where 10:00 to 11:00
// starts, and they do not overlap. Moving the first end to 36001 makes them share one second. The
// names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Spans, SpanOverlap,
    ::testing::Values(SpanCase{"WeekdaysAgainstWednesday", {7, h(9), h(10)}, {3, h(9, 30), h(11)}, true},
                      SpanCase{"WeekdaysAgainstSaturday", {7, h(9), h(10)}, {6, h(9, 30), h(11)}, false},
                      SpanCase{"EndTouchesStart", {1, h(9), h(10)}, {1, h(10), h(11)}, false},
                      SpanCase{"StartTouchesEnd", {1, h(10), h(11)}, {1, h(9), h(10)}, false},
                      SpanCase{"OneSecondShared", {1, h(9), h(10, 0, 1)}, {1, h(10), h(11)}, true},
                      SpanCase{"Inside", {9, h(12), h(13)}, {0, h(6), h(18)}, true},
                      SpanCase{"SameTimesDaysApart", {8, h(6), h(18)}, {2, h(6), h(18)}, false},
                      SpanCase{"DisjointSameDay", {4, h(1), h(2)}, {4, h(3), h(4)}, false}),
    [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// Hour 0 is midnight and hour 12 is noon, 12 * 3600 = 43200. Only the hours are set here, so the
// expected values also rely on minutes and seconds starting at zero.
TEST(DaypartTimes, MidnightAndNoonOfTheTwelveHourClock) {
    DaypartInfo d;
    d.startHour = 0; // 12:00:00 am
    d.endHour = 12;  // 12:00:00 pm
    const DaypartSpan span = spanOf(d);
    EXPECT_EQ(span.start, 0);
    EXPECT_EQ(span.end, 43200);
    EXPECT_EQ(secondOfDay(23, 59, 59), 86399);
}

TEST(DayWords, SpinnerWordsAndListNamesByCode) {
    const char* const words[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "M-F", "S-S", "All"};
    const char* const names[] = {"SUN ", "MON ", "TUE ", "WED ", "THU ", "FRI ", "SAT ", "M-F ", "S-S ", "ALL "};
    // Both word tables are indexed by day code and need an entry for each code below
    // kDayCodeCount.
    for (int day = 0; day < kDayCodeCount; ++day) {
        EXPECT_STREQ(spinnerDayWord(day), words[day]);
        EXPECT_STREQ(listDayName(day), names[day]);
        EXPECT_EQ(dayCodeOfWord(words[day]), day);
    }
    // A code outside the range gives an empty text and not a null pointer, which EXPECT_STREQ
    // would tell apart.
    EXPECT_STREQ(listDayName(10), "");
    EXPECT_STREQ(listDayName(-1), "");
    // The lookup is exact: neither another case nor the list form with its trailing blank is
    // accepted.
    EXPECT_EQ(dayCodeOfWord("all"), -1);
    EXPECT_EQ(dayCodeOfWord("SUN "), -1);
    EXPECT_EQ(dayCodeOfWord(""), -1);
}

TEST(FormatDaypart, DayTimesAndPreset) {
    DaypartInfo d;
    d.day = 7;
    d.startHour = 6;
    d.endHour = 10;
    EXPECT_EQ(formatDaypart(d, "Morning Drive"), "M-F 6:00:00 AM-10:00:00 AM, Morning Drive");
    d.day = 3;
    d.startHour = 0;
    d.startMinute = 5;
    d.startSecond = 9;
    d.endHour = 13;
    d.endMinute = 30;
    d.endSecond = 7;
    EXPECT_EQ(formatDaypart(d, "Jazz"), "WED 12:05:09 AM-1:30:07 PM, Jazz");
    d.day = 12; // no day name for a code outside 0 to 9
    // With no day name the line starts at the time, and an empty preset name still leaves the
    // separating comma and blank at the end.
    EXPECT_EQ(formatDaypart(d, ""), "12:05:09 AM-1:30:07 PM, ");
}

} // namespace
} // namespace tarvo
