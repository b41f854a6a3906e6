// Trigger commands and the trigger accessor against a scripted unit.
#include <gtest/gtest.h>

#include "link/support/command_fixture.h"

namespace tarvo {
namespace {

class TriggerCommandTest : public test::CommandTest {};

TEST_F(TriggerCommandTest, HighScriptsAreNumberedFrom9AndLowFrom1) {
    EXPECT_EQ(link.setTrigger(2, 4, "preset 3", "preset 1"), 0);
    // Trigger 2 becomes 2 + 9 = 11 for HIGH and 2 + 1 = 3 for LOW, and script 4 becomes 5. HIGH
    // goes first.
    EXPECT_EQ(sent(2), (std::vector<std::string>{"trigger 11 5 preset 3", "trigger 3 5 preset 1"}));
    markNow();
    EXPECT_EQ(link.setTrigger(2, 4, std::nullopt, "sysload"), 0);
    // The highest trigger and script, 7 and 19, go out as 16 and 20.
    EXPECT_EQ(link.setTrigger(7, 19, "x", std::nullopt), 0);
    EXPECT_EQ(sent(2), (std::vector<std::string>{"trigger 3 5 sysload", "trigger 16 20 x"}));
}

TEST_F(TriggerCommandTest, RefusedArguments) {
    // 85 characters is the longest script accepted.
    const std::string longest(85, 'a');
    const std::string tooLong(86, 'a');
    EXPECT_EQ(link.setTrigger(8, 0, "x", std::nullopt), -6);
    EXPECT_EQ(link.setTrigger(-1, 0, "x", std::nullopt), -6);
    EXPECT_EQ(link.setTrigger(0, 20, "x", std::nullopt), -6);
    EXPECT_EQ(link.setTrigger(0, -1, "x", std::nullopt), -6);
    // With neither script there is nothing to send, which counts as a bad argument.
    EXPECT_EQ(link.setTrigger(0, 0, std::nullopt, std::nullopt), -6);
    EXPECT_EQ(link.setTrigger(0, 0, tooLong, std::nullopt), -6);
    // The valid HIGH script is not sent either: both are checked first, or "trigger 9 1 x" would
    // lead the record below.
    EXPECT_EQ(link.setTrigger(0, 0, "x", tooLong), -6);
    EXPECT_EQ(link.setTrigger(0, 0, longest, std::nullopt), 0);
    EXPECT_EQ(sent(1).front(), "trigger 9 1 " + longest);
}

TEST_F(TriggerCommandTest, AccessorFetchesTheTableOnceAndThenReadsIt) {
    std::string high, low;
    EXPECT_EQ(link.trigger(8, 0, high, low), -6);
    EXPECT_EQ(link.trigger(0, 20, high, low), -6);
    // -23 means the table is not there yet; the call itself has asked the unit for it.
    EXPECT_EQ(link.trigger(1, 2, high, low), -23);
    EXPECT_EQ(sent(1).front(), "triggerinfo on");
    EXPECT_EQ(link.trigger(1, 2, high, low), 0); // the table exists now, empty
    EXPECT_EQ(high, "");

    size_t seen = sink.events(link_event::Triggers).size();
    unit.sendRecord(9, test::triggerReport(9, 2, "preset 4", "preset 1")); // trigger byte 9: trigger 1
    ASSERT_TRUE(sink.waitFor(link_event::Triggers, seen + 1, 2000));
    EXPECT_EQ(link.trigger(1, 2, high, low), 0);
    EXPECT_EQ(high, "preset 4");
    EXPECT_EQ(low, "preset 1");

    // A new fetch empties the table for the unit's reports.
    EXPECT_EQ(link.fetchTriggers(), 0);
    // Gives 0 with empty text, so an empty script looks the same as one not yet reported.
    EXPECT_EQ(link.trigger(1, 2, high, low), 0);
    EXPECT_EQ(high, "");
}

} // namespace
} // namespace tarvo
