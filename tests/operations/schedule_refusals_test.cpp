// What "Add/Modify" refuses before anything goes to the unit, and what it
// shows when the unit refuses.
#include "operations/support/schedule_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

using ScheduleRefusals = SchedulePageFixture;

// Row 0 of the preset list counts as no choice. Saturday 13 to 14 is valid and free, as Jazz ends
// at 12, so the preset is the only ground for refusal. Like the other refusals here, it must leave
// the editor open for correction.
TEST_F(ScheduleRefusals, NoPresetChosen) {
    editNew("Sat", 13, 14, 0);
    answerWith(kAnswerOk);
    press(control_id::StoreDaypartButton);
    expectOneMessage("Choose preset from list!");
    EXPECT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

// Times are on the 24-hour clock, as setStart() and setEnd() take them. The name becomes the
// suffix of the generated test's name.
struct TimesCase {
    const char* name;
    int startHour, startMinute;
    int endHour, endMinute;
};

class EndNotAfterStart : public SchedulePageFixture, public ::testing::WithParamInterface<TimesCase> {};

TEST_P(EndNotAfterStart, IsRefused) {
    const TimesCase& c = GetParam();
    // editNew() takes whole hours only, so its zeros are placeholders that the next two calls
    // overwrite with the case's hours and minutes.
    editNew("Sat", 0, 0, kJazz);
    setStart(c.startHour, c.startMinute);
    setEnd(c.endHour, c.endMinute);
    answerWith(kAnswerOk);
    press(control_id::StoreDaypartButton);
    expectOneMessage("Make sure end time is greater than start time!");
    EXPECT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

// Equal times are refused, so the end must be strictly later. 15:00 to 14:59 shows that hours
// weigh more than minutes, since 59 alone would beat 0. Midnight as an end counts as 0:00 of the
// same day, not as 24:00, although its hour spinner stands on 12 just as for noon.
INSTANTIATE_TEST_SUITE_P(Times, EndNotAfterStart,
                         ::testing::Values(TimesCase{"Equal", 14, 30, 14, 30},
                                           TimesCase{"EndBeforeStart", 15, 0, 14, 59},
                                           // 12:00 pm is noon, 12:00 am midnight
                                           TimesCase{"NoonToMidnight", 12, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<TimesCase>& info) { return std::string(info.param.name); });

// The day is a word of the day spinner; current is the full list row that the message must quote.
struct OverlapCase {
    const char* name;
    const char* day;
    int startHour, endHour;
    const char* current;
};

class OverlapWithTheSchedule : public SchedulePageFixture, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapWithTheSchedule, NamesTheFirstDaypartItOverlapsAndSendsNothing) {
    const OverlapCase& c = GetParam();
    editNew(c.day, c.startHour, c.endHour, kJazz);
    answerWith(kAnswerOk);
    press(control_id::StoreDaypartButton);
    expectOneMessage(std::string("New daypart overlaps current: On ") + c.current + " !");
    EXPECT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

// Each case meets exactly one daypart. Wednesday 9 to 10 lies inside Morning Drive and only
// touches Rock. "All" from 14 to 16 meets Rock on weekdays until 15. Sunday 11 to 13 runs over the
// end of Jazz, and 7 to 13 encloses Jazz with neither end inside it.
INSTANTIATE_TEST_SUITE_P(
    Days, OverlapWithTheSchedule,
    ::testing::Values(OverlapCase{"WednesdayInTheMorningDrive", "Wed", 9, 10,
                                  "M-F 6:00:00 AM-10:00:00 AM, Morning Drive"},
                      OverlapCase{"EveryDayAfterMorningDrive", "All", 14, 16, "M-F 10:00:00 AM-3:00:00 PM, Rock"},
                      OverlapCase{"SundayMorning", "Sun", 11, 13, "S-S 8:00:00 AM-12:00:00 PM, Jazz"},
                      OverlapCase{"WeekendAroundJazz", "S-S", 7, 13, "S-S 8:00:00 AM-12:00:00 PM, Jazz"}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// The overlap check must run before "partremove" is sent; otherwise a refused change would already
// have cost the unit the old daypart.
TEST_F(ScheduleRefusals, ModifiedDaypartOverlappingAnotherIsRefusedBeforeTheRemoval) {
    openSchedulePage();
    list(control_id::DaypartList)->select(0);
    press(control_id::ModifyDaypartButton);
    setEnd(11); // Rock starts at 10
    answerWith(kAnswerOk);
    press(control_id::StoreDaypartButton);
    expectOneMessage("New daypart overlaps current: On M-F 10:00:00 AM-3:00:00 PM, Rock !");
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
    EXPECT_EQ(daypartCount(), 3);
}

// The unit's schedule report is switched off and a daypart added behind the
// client's back: the client's checks pass and the unit answers with an error.
class UnitRefusesTheAddition : public SchedulePageFixture {
protected:
    void SetUp() override {
        SchedulePageFixture::SetUp();
        ASSERT_EQ(link.sendScriptLine("partinfo off"), result::Ok);
        // Once the unit has read this line, the addition below goes unreported and the client's
        // list stays at three.
        ASSERT_TRUE(awaitLine("partinfo off"));
        ASSERT_EQ(link.addDaypart(9, 20, 0, 0, 21, 0, 0, kRock, 0), result::Ok);
        ASSERT_EQ(daypartCount(), 3); // the client does not know it
    }
};

// Tuesday 20 to 22 looks free to the client but covers the hidden 20 to 21. The script is set to
// show that no "partmod" follows a failed "partadd".
TEST_F(UnitRefusesTheAddition, NewDaypartShowsTheFailureAndStaysInTheEditor) {
    editNew("Tue", 20, 22, kJazz);
    holder()->setScripts(std::vector<std::string>{"preset 1"}, {}, 0);
    answerWith(kAnswerOk);
    press(control_id::StoreDaypartButton);
    expectOneMessage("Command failed (Add daypart)!");
    EXPECT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    // Matched by the start of the line, because SetUp's own addition is also among the lines
    // received. The count of 1 shows that the failed command is not repeated.
    EXPECT_EQ(linesStartingWith("partadd \"Tue").size(), 1u) << transcript();
    EXPECT_TRUE(linesStartingWith("partmod").empty()) << transcript();
    EXPECT_FALSE(panel.schedulePage().buttonsLocked());
}

// The removal is sent before the addition, so row 1 goes as number 2 even though the addition then
// fails. The editor stays open with the values entered.
TEST_F(UnitRefusesTheAddition, ModifiedDaypartIsRemovedAndTheFailedAdditionShown) {
    openSchedulePage();
    list(control_id::DaypartList)->select(1);
    press(control_id::ModifyDaypartButton);
    setEnd(20, 30); // Rock from 10:00 am to 8:30 pm meets the hidden daypart
    answerWith(kAnswerOk);
    press(control_id::StoreDaypartButton);
    expectOneMessage("Command failed (Add daypart)!");
    EXPECT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    EXPECT_EQ(linesStartingWith("partremove 2 1").size(), 1u) << transcript();
    EXPECT_EQ(linesStartingWith("partadd \"M-F 10:00:00\" \"20:30:00\" 9 1").size(), 1u) << transcript();
}

} // namespace
} // namespace tarvo::testing
