// Clock, system settings, password and the direct lines against a scripted unit.
#include <gtest/gtest.h>

#include "link/support/command_fixture.h"

namespace tarvo {
namespace {

using test::CommandUnit;

class SystemCommandTest : public test::CommandTest {
protected:
    void answer(const std::string& line, const std::string& reply) {
        unit.setScript([=](CommandUnit& u, const std::string& got) {
            // Other lines, such as the "y" after a warning, are left to the unit's own answers.
            if (got != line) return false;
            // An empty reply takes the line in silence, which makes the request time out.
            if (!reply.empty()) u.reply(reply);
            return true;
        });
    }
};

TEST_F(SystemCommandTest, DateAndTimeLines) {
    EXPECT_EQ(link.setDate(2002, 11, 8), 0);
    EXPECT_EQ(link.setTime(13, 5, 7), 0);
    // setDate takes year, month, day, but the line carries month, day, year. Each setting is
    // followed by "timeinfo on", so two calls make four lines.
    EXPECT_EQ(sent(4), (std::vector<std::string>{"date 11 8 2002", "timeinfo on", "time 13 5 7", "timeinfo on"}));
}

TEST_F(SystemCommandTest, LoadAndDefaultsAlwaysAnswerTheWarning) {
    const std::string warning = "WARN : Losing current system settings. Continue? ([Y]/n)?";
    answer("sysload", warning);
    // The call has no confirm argument: it answers "y" by itself, as the lines below show.
    EXPECT_EQ(link.loadSystem(), 0);
    answer("sysdefaults", warning);
    EXPECT_EQ(link.systemDefaults(), 0);
    EXPECT_EQ(sent(4), (std::vector<std::string>{"sysload", "y", "sysdefaults", "y"}));
}

TEST_F(SystemCommandTest, ErrorRepliesAreReleasedAndTheNextRequestRuns) {
    struct Case {
        int32_t (Link::*op)();
        const char* line;
        const char* okReply;
    };
    const Case cases[] = {
        {&Link::saveSystem, "syssave", "Work: Done!"},
        {&Link::loadSystem, "sysload", "WARN : Losing current system settings. Continue? ([Y]/n)?"},
        {&Link::systemDefaults, "sysdefaults", "WARN : Losing current system settings. Continue? ([Y]/n)?"},
        {&Link::saveDayparts, "partsave", "Work: Done!"},
        {&Link::loadDayparts, "partload", "echo."}};
    // Each command fails first and then succeeds. A request still held after the error would spoil
    // the second call.
    for (const auto& c : cases) {
        answer(c.line, "ERROR: No card");
        EXPECT_EQ((link.*c.op)(), -7) << c.line;
        answer(c.line, c.okReply);
        EXPECT_EQ((link.*c.op)(), 0) << c.line;
    }
}

TEST_F(SystemCommandTest, PasswordChangeResults) {
    struct Case {
        const char* reply;
        int32_t result;
    };
    // 101 and 102 tell a wrong old password from bad new ones. The empty reply is the time-out,
    // -3.
    const Case cases[] = {{"Password set", 0}, {"ERROR: Old password", 101}, {"ERROR: New passwords", 102}, {"", -3}};
    for (const auto& c : cases) {
        answer("passwd old new new", c.reply);
        EXPECT_EQ(link.changePassword("old", "new", "new"), c.result) << c.reply;
    }
    // One line for each row: the failed changes were sent once and not repeated.
    EXPECT_EQ(sent(4).size(), 4u);
    // The row that timed out came last, so this shows that a time-out, too, ends the wait for a
    // reply.
    EXPECT_EQ(link.phase(), ReplyPhase::Idle);
}

TEST_F(SystemCommandTest, LinesOutsideTheQueue) {
    EXPECT_EQ(link.sendWarmboot(), 0);
    EXPECT_EQ(link.sendTriggerLoad(), 0);
    EXPECT_EQ(link.sendTriggerSave(), 0);
    EXPECT_EQ(link.sendScriptLine("preset 2"), 0);
    EXPECT_EQ(sent(4), (std::vector<std::string>{"warmboot", "trigload", "trigsave", "preset 2"}));
}

TEST_F(SystemCommandTest, ClockAccessorsAfterAReport) {
    // Starts at -1 because 0 is a valid hour, minute or second and would hide a value never
    // written.
    int h = -1, m = -1, s = -1, y = -1, mo = -1, d = -1;
    EXPECT_EQ(link.unitTime(h, m, s), -7); // no clock report yet
    // Taken before sending, so that the wait below is for this report and not an earlier one.
    size_t seen = sink.events(link_event::Clock).size();
    // 2000-02-29 12:34:56 is 951827696 seconds after 1970.
    unit.sendRecord(7, test::PayloadBuilder().word(951827696).word(0).take());
    ASSERT_TRUE(sink.waitFor(link_event::Clock, seen + 1, 2000));
    EXPECT_EQ(link.unitTime(h, m, s), 0);
    EXPECT_EQ(link.unitDate(y, mo, d), 0);
    // 951827696 is 11016 days and 45296 seconds; the rest is 12 * 3600 + 34 * 60 + 56. The date is
    // a leap day, which 2000 has because it divides by 400.
    EXPECT_EQ((std::array<int, 6>{y, mo, d, h, m, s}), (std::array<int, 6>{2000, 2, 29, 12, 34, 56}));
}

TEST_F(SystemCommandTest, VersionDataFromTheLoginReport) {
    std::array<uint8_t, 9> bytes{};
    std::string text;
    // Nothing is requested first: the data is there once the fixture's set-up is done.
    EXPECT_EQ(link.versionData(bytes, text), 9);
    EXPECT_EQ(bytes, (std::array<uint8_t, 9>{4, 3, 2, 1, 8, 7, 6, 5, 9}));
    EXPECT_EQ(text, "FM7.5");
}

} // namespace
} // namespace tarvo
