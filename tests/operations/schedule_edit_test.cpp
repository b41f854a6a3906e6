// The "Schedule" page's list and its "New", "Modify" and "Remove" against
// the simulated unit.
#include "operations/support/schedule_page_fixture.h"

namespace tarvo::testing {
namespace {

const std::vector<std::string> kUnitSchedule{"M-F 6:00:00 AM-10:00:00 AM, Morning Drive",
                                             "M-F 10:00:00 AM-3:00:00 PM, Rock",
                                             "S-S 8:00:00 AM-12:00:00 PM, Jazz"};

using ScheduleEdit = SchedulePageFixture;

TEST_F(ScheduleEdit, ListShowsEveryDaypartOfTheUnit) {
    openSchedulePage();
    EXPECT_EQ(scheduleRows(), kUnitSchedule);
}

TEST_F(ScheduleEdit, NewOpensAnEmptyEditorLabelledAdd) {
    openSchedulePage();
    list(708)->select(1);
    press(674);
    EXPECT_EQ(panel.currentPageId(), 674);
    EXPECT_FALSE(panel.schedulePage().modifyingDaypart());
    EXPECT_EQ(panel.schedulePage().daypartRow(), 1);
    EXPECT_STREQ(panel.widget(687)->text(), "Add");
    EXPECT_STREQ(spinner(677)->text(), "M-F");
    EXPECT_EQ(presetBox()->ticked(), 0);
    EXPECT_EQ(holder()->startCount(), 0);
}

TEST_F(ScheduleEdit, NewDaypartIsAddedAndTheScheduleButtonsWaitForTheUnit) {
    editNew("Sat", 13, 14, kJazz);
    spinner(680)->setWordIndex(5);   // 1:05 PM
    spinner(723)->setWordIndex(9);   // 1:05:09 PM
    presetBox()->setTicked(1);
    press(687);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(awaitLine("partadd")) << transcript();
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partadd \"Sat 13:05:09\" \"14:00:00\" 6 1"}) << transcript();
    EXPECT_TRUE(pauses == std::vector<int>{100});

    EXPECT_EQ(panel.currentPageId(), 606);
    EXPECT_FALSE(panel.widget(674)->isEnabled());
    EXPECT_FALSE(panel.widget(675)->isEnabled());
    EXPECT_TRUE(panel.schedulePage().buttonsLocked());
    ASSERT_TRUE(waitFor([this] { return daypartCount() == 4; }));
    DaypartInfo added;
    ASSERT_EQ(link.daypart(3, added), result::Ok);
    EXPECT_EQ(added.day, 6);
    EXPECT_EQ(added.preset, kJazz);
    EXPECT_EQ(added.flags, 1);
}

TEST_F(ScheduleEdit, NewDaypartEndingWhenAnotherStartsIsAccepted) {
    editNew("Wed", 5, 6, kRock);  // Morning Drive starts at 6 on weekdays
    press(687);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(awaitLine("partadd")) << transcript();
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partadd \"Wed 5:00:00\" \"6:00:00\" 9 0"});
}

TEST_F(ScheduleEdit, ModifyFillsTheEditorFromTheDaypart) {
    openSchedulePage();
    list(708)->select(0);
    press(675);
    ASSERT_EQ(panel.currentPageId(), 674);
    EXPECT_TRUE(panel.schedulePage().modifyingDaypart());
    EXPECT_EQ(panel.schedulePage().daypartRow(), 0);
    EXPECT_STREQ(panel.widget(687)->text(), "Modify");
    EXPECT_STREQ(spinner(677)->text(), "M-F");
    // 6:00:00 am to 10:00:00 am
    const std::vector<std::pair<int, int>> indexes{{678, 5}, {679, 0}, {680, 0}, {722, 0}, {723, 0}, {681, 0},
                                                   {682, 9}, {683, 0}, {684, 0}, {724, 0}, {725, 0}, {685, 0}};
    for (const auto& [id, index] : indexes) EXPECT_EQ(spinner(id)->wordIndex(), index) << id;
    EXPECT_EQ(list(686)->selectedIndex(), kMorningDrive);
    EXPECT_EQ(presetBox()->ticked(), 1);
    EXPECT_EQ(holder()->startCount(), 1);
    EXPECT_STREQ(holder()->startScript(0), "syspara 36 0");
    EXPECT_EQ(holder()->endCount(), 0);
    EXPECT_EQ(holder()->partFlags(), 3);
}

TEST_F(ScheduleEdit, ModifyFillsAfternoonTimesAndSeconds) {
    ASSERT_EQ(link.addDaypart(0, 13, 27, 45, 23, 59, 59, kJazz, 0), result::Ok);
    ASSERT_TRUE(waitFor([this] { return daypartCount() == 4; }));
    openSchedulePage();
    list(708)->select(3);
    press(675);
    EXPECT_STREQ(spinner(677)->text(), "Sun");
    const std::vector<std::pair<int, int>> indexes{{678, 0}, {679, 2}, {680, 7}, {722, 4}, {723, 5}, {681, 1},
                                                   {682, 10}, {683, 5}, {684, 9}, {724, 5}, {725, 9}, {685, 1}};
    for (const auto& [id, index] : indexes) EXPECT_EQ(spinner(id)->wordIndex(), index) << id;
    EXPECT_EQ(list(686)->selectedIndex(), kJazz);
    EXPECT_EQ(presetBox()->ticked(), 0);
}

TEST_F(ScheduleEdit, ModifyRemovesTheOldDaypartThenAddsItWithItsScripts) {
    openSchedulePage();
    list(708)->select(0);
    press(675);
    setStart(5);  // 5 to 10 overlaps only the daypart's own old version
    presetBox()->setTicked(0);
    press(687);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(awaitLine("partmod")) << transcript();
    EXPECT_EQ(scheduleLines(), (std::vector<std::string>{
                                   "partremove 1 1",
                                   "partadd \"M-F 5:00:00\" \"10:00:00\" 11 2",  // bit 1 kept, bit 0 cleared
                                   "partmod \"M-F 5:00:00\" \"10:00:00\" 1 syspara 36 0",
                               }));
    EXPECT_EQ(pauses, (std::vector<int>{100, 100}));
    EXPECT_EQ(panel.currentPageId(), 606);
    ASSERT_TRUE(waitFor([this] {
        DaypartInfo d;
        return daypartCount() == 3 && link.daypart(2, d, true) == result::Ok && d.startHour == 5 &&
               d.startScripts[0] == "syspara 36 0";
    })) << transcript();
}

TEST_F(ScheduleEdit, ScriptSlotsUpToTheLastOneAreSentAndEmptyOnesGoWithoutScript) {
    editNew("Sun", 20, 21, kJazz);
    const std::vector<std::string> start{"preset 3", "", "syspara 36 1"};
    const std::vector<std::string> end{"preset 9"};
    holder()->setScripts(start, end, 0);
    press(687);
    ASSERT_TRUE(awaitLine("partmod \"Sun 20:00:00\" \"21:00:00\" 21")) << transcript();
    EXPECT_EQ(scheduleLines(), (std::vector<std::string>{
                                   "partadd \"Sun 20:00:00\" \"21:00:00\" 6 0",
                                   "partmod \"Sun 20:00:00\" \"21:00:00\" 1 preset 3",
                                   "partmod \"Sun 20:00:00\" \"21:00:00\" 2 ",
                                   "partmod \"Sun 20:00:00\" \"21:00:00\" 3 syspara 36 1",
                                   "partmod \"Sun 20:00:00\" \"21:00:00\" 21 preset 9",
                               }));
    EXPECT_EQ(pauses, (std::vector<int>{100, 100, 100, 100, 100}));
}

TEST_F(ScheduleEdit, RemoveAsksWithTheRowAndRemovesThatNumberOnYes) {
    openSchedulePage();
    list(708)->select(2);
    answerWith(kAnswerYes);
    press(676);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, kMessageYesNo);
    EXPECT_EQ(boxes[0].text, "Delete daypart S-S 8:00:00 AM-12:00:00 PM, Jazz ?");
    EXPECT_EQ(boxes[0].focusedId, kAnswerYes);
    expectBoxesAnswered();
    ASSERT_TRUE(awaitLine("partremove")) << transcript();
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partremove 3 1"});
    EXPECT_EQ(scheduleRows(), (std::vector<std::string>{kUnitSchedule[0], kUnitSchedule[1]}));
    EXPECT_TRUE(waitFor([this] { return daypartCount() == 2; }));
}

TEST_F(ScheduleEdit, RemoveAnsweredNoSendsNothing) {
    openSchedulePage();
    list(708)->select(1);
    answerWith(kAnswerNo);
    press(676);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Delete daypart M-F 10:00:00 AM-3:00:00 PM, Rock ?");
    expectBoxesAnswered();
    EXPECT_EQ(scheduleRows(), kUnitSchedule);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

TEST_F(ScheduleEdit, RemoveThatCannotReachTheUnitKeepsTheRow) {
    openSchedulePage();
    list(708)->select(0);
    link.logout();
    link.disconnect();
    answerWith(kAnswerYes);
    press(676);
    expectBoxesAnswered();
    EXPECT_EQ(scheduleRows(), kUnitSchedule);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

TEST_F(ScheduleEdit, CancelLeavesTheEditorWithoutSending) {
    openSchedulePage();
    list(708)->select(2);
    press(675);
    press(688);
    EXPECT_EQ(panel.currentPageId(), 606);
    EXPECT_EQ(list(708)->selectedIndex(), 2);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

} // namespace
} // namespace tarvo::testing
