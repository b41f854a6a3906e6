// The "Schedule" page's list and its "New", "Modify" and "Remove" against
// the simulated unit.
#include "operations/support/schedule_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// Works the schedule list and its editor on the real panel and compares the result with the script
// lines the simulated unit read. A test selects a row, opens the editor or answers the removal
// question, and the stored daypart goes out as "partadd", preceded by "partremove" when modifying
// and followed by "partmod" lines for scripts. The unit reads on its own time, so tests wait for
// the last expected line before comparing the whole sequence, and wait again until the link's own
// list has caught up. These rows are the unit's starting schedule; list rows count from 0, the
// numbers in "partremove" from 1.
const std::vector<std::string> kUnitSchedule{"M-F 6:00:00 AM-10:00:00 AM, Morning Drive",
                                             "M-F 10:00:00 AM-3:00:00 PM, Rock", "S-S 8:00:00 AM-12:00:00 PM, Jazz"};

using ScheduleEdit = SchedulePageFixture;

TEST_F(ScheduleEdit, ListShowsEveryDaypartOfTheUnit) {
    openSchedulePage();
    EXPECT_EQ(scheduleRows(), kUnitSchedule);
}

TEST_F(ScheduleEdit, NewOpensAnEmptyEditorLabelledAdd) {
    openSchedulePage();
    // A selected row must not leak into the new daypart: the page remembers row 1, yet the editor
    // starts at "M-F" with the box unticked and no scripts.
    list(control_id::DaypartList)->select(1);
    press(control_id::NewDaypartButton);
    EXPECT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    EXPECT_FALSE(panel.schedulePage().modifyingDaypart());
    EXPECT_EQ(panel.schedulePage().daypartRow(), 1);
    EXPECT_STREQ(panel.widget(control_id::StoreDaypartButton)->text(), "Add");
    EXPECT_STREQ(spinner(control_id::DaySpinner)->text(), "M-F");
    EXPECT_EQ(presetBox()->ticked(), 0);
    EXPECT_EQ(holder()->startCount(), 0);
}

TEST_F(ScheduleEdit, NewDaypartIsAddedAndTheScheduleButtonsWaitForTheUnit) {
    editNew("Sat", 13, 14, kJazz);
    // editNew left the start at 13:00:00, so setting only the units digits gives 13:05:09.
    spinner(control_id::StartMinuteUnits)->setWordIndex(5); // 1:05 PM
    spinner(control_id::StartSecondUnits)->setWordIndex(9); // 1:05:09 PM
    presetBox()->setTicked(1);
    press(control_id::StoreDaypartButton);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(awaitLine("partadd")) << transcript();
    // The editor's 12-hour spinners become a 24-hour time: hour index 0 is 1 o'clock, and with PM
    // it is sent as 13. The day word is part of the start time only; preset 6 and flags 1, from
    // the ticked box, end the line.
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partadd \"Sat 13:05:09\" \"14:00:00\" 6 1"}) << transcript();
    EXPECT_TRUE(pauses == std::vector<int>{100});

    EXPECT_EQ(panel.currentPageId(), page_id::Schedule);
    EXPECT_FALSE(panel.widget(control_id::NewDaypartButton)->isEnabled());
    EXPECT_FALSE(panel.widget(control_id::ModifyDaypartButton)->isEnabled());
    EXPECT_TRUE(panel.schedulePage().buttonsLocked());
    // The unit having read the line does not mean the link knows the daypart yet, so the fourth
    // entry is awaited before index 3 is read.
    ASSERT_TRUE(waitFor([this] { return daypartCount() == 4; }));
    DaypartInfo added;
    ASSERT_EQ(link.daypart(3, added), result::Ok);
    EXPECT_EQ(added.day, 6);
    EXPECT_EQ(added.preset, kJazz);
    EXPECT_EQ(added.flags, 1);
}

TEST_F(ScheduleEdit, NewDaypartEndingWhenAnotherStartsIsAccepted) {
    // Touching ends are no overlap: this daypart stops at 6:00:00, exactly where the M-F one
    // begins.
    editNew("Wed", 5, 6, kRock); // Morning Drive starts at 6 on weekdays
    press(control_id::StoreDaypartButton);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(awaitLine("partadd")) << transcript();
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partadd \"Wed 5:00:00\" \"6:00:00\" 9 0"});
}

TEST_F(ScheduleEdit, ModifyFillsTheEditorFromTheDaypart) {
    openSchedulePage();
    list(control_id::DaypartList)->select(0);
    press(control_id::ModifyDaypartButton);
    ASSERT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
    EXPECT_TRUE(panel.schedulePage().modifyingDaypart());
    EXPECT_EQ(panel.schedulePage().daypartRow(), 0);
    EXPECT_STREQ(panel.widget(control_id::StoreDaypartButton)->text(), "Modify");
    EXPECT_STREQ(spinner(control_id::DaySpinner)->text(), "M-F");
    // 6:00:00 am to 10:00:00 am
    const std::vector<std::pair<int, int>> indexes{
        {control_id::StartHour, 5},       {control_id::StartMinuteTens, 0},  {control_id::StartMinuteUnits, 0},
        {control_id::StartSecondTens, 0}, {control_id::StartSecondUnits, 0}, {control_id::StartAmPm, 0},
        {control_id::EndHour, 9},         {control_id::EndMinuteTens, 0},    {control_id::EndMinuteUnits, 0},
        {control_id::EndSecondTens, 0},   {control_id::EndSecondUnits, 0},   {control_id::EndAmPm, 0}};
    for (const auto& [id, index] : indexes) EXPECT_EQ(spinner(id)->wordIndex(), index) << id;
    // In this list the row equals the preset number, so preset 11 is row 11.
    EXPECT_EQ(list(control_id::DaypartPresetList)->selectedIndex(), kMorningDrive);
    EXPECT_EQ(presetBox()->ticked(), 1);
    EXPECT_EQ(holder()->startCount(), 1);
    EXPECT_STREQ(holder()->startScript(0), "syspara 36 0");
    EXPECT_EQ(holder()->endCount(), 0);
    // Flags 3 are bits 0 and 1. The tick box shows bit 0, while the holder keeps the whole value
    // so that bit 1 survives the edit.
    EXPECT_EQ(holder()->partFlags(), 3);
}

TEST_F(ScheduleEdit, ModifyFillsAfternoonTimesAndSeconds) {
    // Added straight through the link before the page opens, so the list is filled with it as row
    // 3.
    ASSERT_EQ(link.addDaypart(0, 13, 27, 45, 23, 59, 59, kJazz, 0), result::Ok);
    ASSERT_TRUE(waitFor([this] { return daypartCount() == 4; }));
    openSchedulePage();
    list(control_id::DaypartList)->select(3);
    press(control_id::ModifyDaypartButton);
    EXPECT_STREQ(spinner(control_id::DaySpinner)->text(), "Sun");
    // 13:27:45 splits into hour 1 (index 0), digits 2, 7, 4, 5 and PM; 23:59:59 into hour 11
    // (index 10), digits 5, 9, 5, 9 and PM.
    const std::vector<std::pair<int, int>> indexes{
        {control_id::StartHour, 0},       {control_id::StartMinuteTens, 2},  {control_id::StartMinuteUnits, 7},
        {control_id::StartSecondTens, 4}, {control_id::StartSecondUnits, 5}, {control_id::StartAmPm, 1},
        {control_id::EndHour, 10},        {control_id::EndMinuteTens, 5},    {control_id::EndMinuteUnits, 9},
        {control_id::EndSecondTens, 5},   {control_id::EndSecondUnits, 9},   {control_id::EndAmPm, 1}};
    for (const auto& [id, index] : indexes) EXPECT_EQ(spinner(id)->wordIndex(), index) << id;
    EXPECT_EQ(list(control_id::DaypartPresetList)->selectedIndex(), kJazz);
    EXPECT_EQ(presetBox()->ticked(), 0);
}

TEST_F(ScheduleEdit, ModifyRemovesTheOldDaypartThenAddsItWithItsScripts) {
    openSchedulePage();
    list(control_id::DaypartList)->select(0);
    press(control_id::ModifyDaypartButton);
    setStart(5); // 5 to 10 overlaps only the daypart's own old version
    presetBox()->setTicked(0);
    press(control_id::StoreDaypartButton);
    EXPECT_TRUE(boxes.empty());
    // "partmod" is the last line of the sequence, so once it has been read the two before it have
    // been too.
    ASSERT_TRUE(awaitLine("partmod")) << transcript();
    EXPECT_EQ(scheduleLines(), (std::vector<std::string>{
                                   "partremove 1 1",
                                   "partadd \"M-F 5:00:00\" \"10:00:00\" 11 2", // bit 1 kept, bit 0 cleared
                                   "partmod \"M-F 5:00:00\" \"10:00:00\" 1 syspara 36 0",
                               }));
    // Three lines but two pauses: the add and the script line are each followed by 100 ms, the
    // removal records none.
    EXPECT_EQ(pauses, (std::vector<int>{100, 100}));
    EXPECT_EQ(panel.currentPageId(), page_id::Schedule);
    ASSERT_TRUE(waitFor([this] {
        DaypartInfo d;
        // Removed and added again, the daypart is now last, at index 2. Its script arrives by a
        // separate line, so the wait covers that as well as the new hour.
        return daypartCount() == 3 && link.daypart(2, d, true) == result::Ok && d.startHour == 5 &&
               d.startScripts[0] == "syspara 36 0";
    })) << transcript();
}

TEST_F(ScheduleEdit, ScriptSlotsUpToTheLastOneAreSentAndEmptyOnesGoWithoutScript) {
    editNew("Sun", 20, 21, kJazz);
    const std::vector<std::string> start{"preset 3", "", "syspara 36 1"};
    const std::vector<std::string> end{"preset 9"};
    // Set after editNew, because "New" opens the editor with an empty holder.
    holder()->setScripts(start, end, 0);
    press(control_id::StoreDaypartButton);
    ASSERT_TRUE(awaitLine("partmod \"Sun 20:00:00\" \"21:00:00\" 21")) << transcript();
    // Start scripts are numbered from 1 and end scripts from 21. The empty second slot is still
    // sent, with nothing after its number, because the third is in use; slots past the last used
    // one are not sent.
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
    list(control_id::DaypartList)->select(2);
    answerWith(kAnswerYes);
    press(control_id::RemoveDaypartButton);
    ASSERT_EQ(boxes.size(), 1u);
    // Yes has the focus here, unlike the preset page's delete question, which starts on No.
    EXPECT_TRUE(asked(boxes[0], "Delete daypart S-S 8:00:00 AM-12:00:00 PM, Jazz ?", kMessageYesNo, kAnswerYes));
    expectBoxesAnswered();
    ASSERT_TRUE(awaitLine("partremove")) << transcript();
    // Row 2 is daypart number 3 for the unit.
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partremove 3 1"});
    EXPECT_EQ(scheduleRows(), (std::vector<std::string>{kUnitSchedule[0], kUnitSchedule[1]}));
    EXPECT_TRUE(waitFor([this] { return daypartCount() == 2; }));
}

TEST_F(ScheduleEdit, RemoveAnsweredNoSendsNothing) {
    openSchedulePage();
    list(control_id::DaypartList)->select(1);
    answerWith(kAnswerNo);
    press(control_id::RemoveDaypartButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Delete daypart M-F 10:00:00 AM-3:00:00 PM, Rock ?");
    expectBoxesAnswered();
    EXPECT_EQ(scheduleRows(), kUnitSchedule);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

TEST_F(ScheduleEdit, RemoveThatCannotReachTheUnitKeepsTheRow) {
    openSchedulePage();
    list(control_id::DaypartList)->select(0);
    // The connection goes only after the list is filled and a row chosen, so the failure falls on
    // the removal itself.
    link.logout();
    link.disconnect();
    answerWith(kAnswerYes);
    press(control_id::RemoveDaypartButton);
    // Only the question has an answer queued; a further box would be left unfinished and fail this
    // check.
    expectBoxesAnswered();
    EXPECT_EQ(scheduleRows(), kUnitSchedule);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

TEST_F(ScheduleEdit, CancelLeavesTheEditorWithoutSending) {
    openSchedulePage();
    list(control_id::DaypartList)->select(2);
    press(control_id::ModifyDaypartButton);
    press(control_id::CancelDaypartButton);
    EXPECT_EQ(panel.currentPageId(), page_id::Schedule);
    // Cancel returns to the list with the same row still selected.
    EXPECT_EQ(list(control_id::DaypartList)->selectedIndex(), 2);
    EXPECT_TRUE(scheduleLines().empty()) << transcript();
}

} // namespace
} // namespace tarvo::testing
