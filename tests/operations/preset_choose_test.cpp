// Choosing the preset on air from list 705, and "Compare".
#include "operations/support/preset_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// The buttons that go disabled together while the list is engaged and come back when it is left.
constexpr int kPresetButtons[] = {control_id::ChooseButton, control_id::ModifyPresetsButton,
                                  control_id::SaveCurrentButton, control_id::SaveCurrentAsButton,
                                  control_id::CompareButton};

// Opens the preset page with kRock on air and gives the tests the steps of a choice: startChoosing
// engages the list, then pickRow releases it on a row, as often as the list stays engaged. Answers
// to message boxes have to be set with answerWith before the step that raises the box.
class ChoosePreset : public PresetPageFixture {
protected:
    void SetUp() override {
        PresetPageFixture::SetUp();
        openPresetPage();
        presets = list(control_id::PresetList);
        ASSERT_NE(presets, nullptr);
        // Tests count the requests a pick causes, so those made while the page opened must not be
        // among them.
        requests.clear(); // the page's own value fetches
    }
    void startChoosing() { press(control_id::ChooseButton); }
    // The engaged list released on row: its pick handler runs.
    void pickRow(int row) {
        // Activating the key on a list that is not engaged would not be a pick, so the
        // precondition is checked first. A failed assert leaves this helper but not the calling
        // test.
        ASSERT_EQ(presets->state(), WidgetState::Engaged);
        presets->select(row);
        panel.activateKey();
    }
    void expectButtonsEnabled(bool enabled) {
        for (int id : kPresetButtons) EXPECT_EQ(panel.widget(id)->isEnabled(), enabled) << id;
    }
    // Points at the page's own widget, looked up once the page is open; the fixture does not
    // delete it.
    ListBox* presets = nullptr;
};

// Row 0 is the way out and not a preset: picking it sends no "preset" line, releases the list,
// enables the buttons and puts the focus back on Choose.
TEST_F(ChoosePreset, ChooseEngagesTheListAndExitRestoresTheButtons) {
    startChoosing();
    EXPECT_EQ(presets->state(), WidgetState::Engaged);
    EXPECT_EQ(panel.contentPage()->currentWidget(), presets);
    EXPECT_EQ(panel.widget(control_id::ChooseButton)->state(), WidgetState::Normal);
    expectButtonsEnabled(false);

    pickRow(0);
    EXPECT_EQ(presets->state(), WidgetState::Normal);
    expectButtonsEnabled(true);
    EXPECT_EQ(focusedId(), control_id::ChooseButton);
    EXPECT_EQ(panel.widget(control_id::ChooseButton)->state(), WidgetState::Focused);
    EXPECT_EQ(linesStartingWith("preset "), 0) << transcript();
    EXPECT_TRUE(boxes.empty());
}

// panel.currentPreset() is not the preset on air but the one before it, which Compare goes back
// to. It follows one step behind: from kRock to kJazz it reads kRock, then with kMorningDrive on
// air it reads kJazz.
TEST_F(ChoosePreset, EachPickGoesOnAirAndTheListStaysEngaged) {
    startChoosing();
    pickRow(kJazz);
    EXPECT_EQ(onAir(), kJazz);
    EXPECT_EQ(presets->marked(), kJazz);
    EXPECT_EQ(presets->state(), WidgetState::Engaged);
    EXPECT_EQ(panel.currentPreset(), kRock);
    // The row number is the preset number sent to the unit: kJazz is row 6.
    EXPECT_EQ(linesReceived("preset 6"), 1);
    // With no unsaved changes one request is enough, and it must have had the busy display up.
    ASSERT_EQ(requests.size(), 1u) << transcript();
    EXPECT_TRUE(requests[0].busyShown);
    EXPECT_EQ(requests[0].busyTitle, "Changing preset");

    pickRow(kMorningDrive);
    EXPECT_EQ(onAir(), kMorningDrive);
    EXPECT_EQ(panel.currentPreset(), kJazz);
    expectButtonsEnabled(false);
    EXPECT_TRUE(boxes.empty());
    expectBoxesAnswered();
}

// Picking the preset already on air is not short-cut: "preset 9" still goes out. The question
// about selecting the same preset again needs unsaved changes, and here there are none.
TEST_F(ChoosePreset, SamePresetWithoutChangesIsSentAndSucceedsSilently) {
    startChoosing();
    pickRow(kRock);
    EXPECT_EQ(linesReceived("preset 9"), 1);
    EXPECT_EQ(onAir(), kRock);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(panel.presetModified());
}

// One pick made with unsaved changes: the row, the answer given to the question, the question
// expected, and the preset and modified state that must result. The name becomes the last part of
// the test's name.
struct UnsavedCase {
    const char* name;
    int row;
    int answer;
    const char* question;
    int onAirAfter;
    bool modifiedAfter;
};

class ChooseWithUnsavedChanges : public ChoosePreset, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(ChooseWithUnsavedChanges, AsksAndActsOnTheAnswer) {
    const UnsavedCase& c = GetParam();
    // Has to come before the list is engaged, so that the pick finds a modified preset.
    changeAParameter();
    startChoosing();
    answerWith(c.answer);
    // Drops whatever the parameter change and engaging the list requested, so the counts below
    // belong to the pick alone.
    requests.clear();
    pickRow(c.row);

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(asked(boxes[0], c.question, kMessageOkCancel, kAnswerCancel));
    EXPECT_EQ(boxes[0].title, "");
    expectBoxesAnswered();

    EXPECT_EQ(onAir(), c.onAirAfter);
    // The mark follows what is on air and not the row picked: after Cancel on row 6 it is back on
    // 9.
    EXPECT_EQ(presets->marked(), c.onAirAfter);
    EXPECT_EQ(panel.presetModified(), c.modifiedAfter);
    EXPECT_EQ(presets->state(), WidgetState::Engaged);
    // The status line set for the confirmed change must be gone again once the pick is done.
    EXPECT_FALSE(panel.statusText().has_value());
    const std::string command = "preset " + std::to_string(c.row);
    // With OK the same command goes out twice. For row 6, the first "preset 6" leads to the
    // question, the second is sent after the answer, and one "y" confirms it.
    if (c.answer == kAnswerOk) {
        // The unconfirmed try, then the confirmed one with the status line set.
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].busyTitle, "Changing preset");
        EXPECT_EQ(requests[1].statusText, std::string("Preset changed to: ") + presets->itemText(c.row));
        // Waited for, since the unit may record the line a little after the pick has returned.
        EXPECT_TRUE(waitFor([&] { return linesReceived("y") == 1; }));
        EXPECT_EQ(linesReceived(command), 2);
    } else {
        // With Cancel just the first, unconfirmed command has gone out and no "y" follows, so the
        // unit keeps preset 9 and its changes.
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(linesReceived(command), 1);
        EXPECT_EQ(linesReceived("y"), 0);
        EXPECT_EQ(panel.currentPreset(), kRock); // nothing changed: Compare is as it was
    }
}

// Rows 9 and 6 are kRock, which is on air at the start, and kJazz. The question depends on whether
// the picked row is the one on air.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseWithUnsavedChanges,
    ::testing::Values(UnsavedCase{"SamePresetOk", 9, kAnswerOk,
                                  "Do you want to select the same preset again? You will lose current changes.", 9,
                                  false},
                      UnsavedCase{"OtherPresetOk", 6, kAnswerOk, "Losing changes to current preset.", 6, false},
                      UnsavedCase{"OtherPresetCancel", 6, kAnswerCancel, "Losing changes to current preset.", 9, true}),
    [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.name); });

// The refused preset must leave no trace: the mark returns to kRock, and the list stays engaged so
// that another row can be picked at once.
TEST_F(ChoosePreset, AlgorithmNotOnCardLeavesThePresetOnAir) {
    startChoosing();
    answerWith(kAnswerOk);
    pickRow(kLegacy);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Algorithm not on card! Preset has not been changed.");
    EXPECT_EQ(boxes[0].title, "Error!");
    EXPECT_EQ(boxes[0].kind, kMessageOk);
    expectBoxesAnswered();
    EXPECT_EQ(onAir(), kRock);
    EXPECT_EQ(presets->marked(), kRock);
    EXPECT_EQ(presets->state(), WidgetState::Engaged);
}

// No preset has been changed yet, so there is no earlier one to go to. The box comes up without a
// "preset" line being sent.
TEST_F(ChoosePreset, CompareRightAfterConnectingHasNothingToCompare) {
    answerWith(kAnswerOk);
    press(control_id::CompareButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't compare presets! Select different preset!");
    EXPECT_EQ(boxes[0].title, "Presets");
    expectBoxesAnswered();
    EXPECT_EQ(linesStartingWith("preset "), 0) << transcript();
    EXPECT_EQ(onAir(), kRock);
}

// After kRock, then kJazz, the presses of Compare lead to kRock, kJazz and kRock, as each change
// makes the preset just left the next one to go to.
TEST_F(ChoosePreset, CompareAlternatesBetweenTheLastTwoPresets) {
    startChoosing();
    pickRow(kJazz);
    // Leaves the list, which enables the Compare button again; the preset on air stays kJazz.
    pickRow(0);
    ASSERT_EQ(onAir(), kJazz);

    press(control_id::CompareButton);
    EXPECT_EQ(onAir(), kRock);
    EXPECT_EQ(presets->marked(), kRock);
    EXPECT_EQ(presets->state(), WidgetState::Normal); // Compare does not engage the list
    press(control_id::CompareButton);
    EXPECT_EQ(onAir(), kJazz);
    press(control_id::CompareButton);
    EXPECT_EQ(onAir(), kRock);
    // Two of the three presses send "preset 9". The two "preset 6" lines are the pick itself and
    // the second press.
    EXPECT_EQ(linesReceived("preset 9"), 2);
    EXPECT_EQ(linesReceived("preset 6"), 2);
    EXPECT_TRUE(boxes.empty());
}

// A cancelled Compare must not swap the two presets it remembers. If it did, the second press
// would aim at kJazz, already on air, and not at kRock.
TEST_F(ChoosePreset, CancelledCompareStillLeadsBackToTheEarlierPreset) {
    startChoosing();
    pickRow(kJazz);
    pickRow(0);
    changeAParameter();
    answerWith(kAnswerCancel);
    press(control_id::CompareButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Losing changes to current preset.");
    EXPECT_EQ(onAir(), kJazz);

    answerWith(kAnswerOk);
    press(control_id::CompareButton);
    // The count includes the first box: the changes are still unsaved after Cancel, so the second
    // press asks again.
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(onAir(), kRock);
    expectBoxesAnswered();
}

} // namespace
} // namespace tarvo::testing
