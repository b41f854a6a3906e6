// Daypart commands and the daypart accessor against a scripted unit.
#include <gtest/gtest.h>

#include "link/reports/daypart_list.h"
#include "link/support/command_fixture.h"

namespace tarvo {
namespace {

using test::CommandUnit;

class DaypartCommandTest : public test::CommandTest {};

TEST_F(DaypartCommandTest, AddDaypartSendsDayNameTimesPresetAndFlags) {
    // Day 7 is sent as "M-F". Hours go out without a leading zero, minutes and seconds with two
    // digits.
    EXPECT_EQ(link.addDaypart(7, 6, 0, 0, 10, 30, 0, 4, 1), 0); // the unit answers "echo" with "echo."
    auto lines = sent(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "partadd \"M-F 6:00:00\" \"10:30:00\" 4 1");
    EXPECT_EQ(lines[1], "echo");

    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "M-F", "S-S", "All"};
    // The day number is the index into names: 0 is Sunday, 7 to 9 are the groups.
    for (int day = 0; day <= 9; ++day) {
        // Starts the record afresh, so that front() below is this round's line and not the first
        // round's.
        markNow();
        // The end, 0:00:01, is earlier than the start, 23:59:59, and is still accepted: the two
        // are not compared.
        EXPECT_EQ(link.addDaypart(day, 23, 59, 59, 0, 0, 1, 0, 0), 0);
        EXPECT_EQ(sent(1).front(), std::string("partadd \"") + names[day] + " 23:59:59\" \"0:00:01\" 0 0");
    }
}

TEST_F(DaypartCommandTest, OverlapIsAnErrorAndTheNextRequestStillRuns) {
    unit.setScript([](CommandUnit& u, const std::string& line) {
        if (line.starts_with("partadd")) {
            u.reply("ERROR: Overlap with daypart 2");
            return true;
        }
        // True means the script has dealt with the line. Taking "echo" here keeps the unit from
        // adding its own "echo.", so the error is the only reply.
        return line == "echo";
    });
    EXPECT_EQ(link.addDaypart(1, 8, 0, 0, 9, 0, 0, 2, 0), -7);
    // An empty script brings back the unit's own answers. The same call then gives 0, which shows
    // that the error left no request pending.
    unit.setScript({});
    EXPECT_EQ(link.addDaypart(1, 8, 0, 0, 9, 0, 0, 2, 0), 0);
}

TEST_F(DaypartCommandTest, ItemsOutOfRangeAreRefusedUnsent) {
    struct Case {
        int day, sh, sm, ss, eh, em, es;
    };
    // Each row puts one item just outside its range, such as hour 24 or minute 60, and keeps the
    // others valid, so that item alone causes the refusal.
    const Case cases[] = {{10, 0, 0, 0, 1, 0, 0}, {-1, 0, 0, 0, 1, 0, 0}, {0, 24, 0, 0, 1, 0, 0},
                          {0, 0, 60, 0, 1, 0, 0}, {0, 0, 0, 60, 1, 0, 0}, {0, 0, 0, 0, 24, 0, 0},
                          {0, 0, 0, 0, 1, 60, 0}, {0, 0, 0, 0, 1, 0, 60}, {0, -1, 0, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(link.addDaypart(c.day, c.sh, c.sm, c.ss, c.eh, c.em, c.es, 1, 0), -6);
        EXPECT_EQ(link.setDaypartScript(c.day, c.sh, c.sm, c.ss, c.eh, c.em, c.es, 1, "preset 2"), -6);
    }
    EXPECT_EQ(link.removeDaypart(3), 0);
    // This is the first line recorded, so none of the 18 refused calls above sent one.
    EXPECT_EQ(sent(1).front(), "partremove 3 1");
}

TEST_F(DaypartCommandTest, ScriptSlotsWithAndWithoutScript) {
    EXPECT_EQ(link.setDaypartScript(0, 6, 0, 0, 7, 15, 30, 3, "preset 2"), 0);
    EXPECT_EQ(link.setDaypartScript(9, 6, 0, 0, 7, 15, 30, 23, std::nullopt), 0);
    // Without a script the line ends after the slot number, but the blank stays.
    EXPECT_EQ(sent(2), (std::vector<std::string>{"partmod \"Sun 6:00:00\" \"7:15:30\" 3 preset 2",
                                                 "partmod \"All 6:00:00\" \"7:15:30\" 23 "}));
}

TEST_F(DaypartCommandTest, DaypartAccessorReadsTheScheduleWithPresetNumbers) {
    int32_t unknown = 0;
    DaypartInfo info;
    unknown = link.daypart(0, info);
    EXPECT_EQ(unknown, -7);
    sendPresets();
    // Counted before the record goes out; counted later, the event might already be included and
    // the wait would run out.
    size_t seen = sink.events(link_event::Dayparts).size();
    unit.sendRecord(6, test::daypartReport({
                           {"Talk", 86400 * 3 + 6 * 3600, 10 * 3600 + 30 * 60 + 5, 7, 3, {"preset 2"}, {"", "x"}},
                           {"Gone", 0, 60, 9, 0, {}, {}},
                       }));
    ASSERT_TRUE(sink.waitFor(link_event::Dayparts, seen + 1, 2000));
    ASSERT_EQ(link.daypart(0, info, true), 0);
    // The day comes from the record's own field, 7. The start of 3 * 86400 + 6 * 3600 seconds
    // gives 6:00:00, its three whole days dropped.
    EXPECT_EQ(info.day, 7);
    EXPECT_EQ((std::array<int, 6>{info.startHour, info.startMinute, info.startSecond, info.endHour, info.endMinute,
                                  info.endSecond}),
              (std::array<int, 6>{6, 0, 0, 10, 30, 5}));
    EXPECT_EQ(info.preset, 2);
    EXPECT_EQ(info.flags, 3);
    EXPECT_EQ(info.startScripts[0], "preset 2");
    EXPECT_EQ(info.endScripts[1], "x");
    ASSERT_EQ(link.daypart(1, info), 0);
    EXPECT_EQ(info.preset, 0); // no preset of that name
    // Two entries are known, so 2 is the first index past the end: -6, unlike the -7 before any
    // report.
    EXPECT_EQ(link.daypart(2, info), -6);
}

} // namespace
} // namespace tarvo
