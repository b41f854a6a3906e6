// The preset lists of the "Preset" page and of the rename and delete page.
#include "operations/support/preset_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

using PresetLists = PresetPageFixture;

// These tests follow how the preset lists are filled and marked from what the link reports. The
// full list starts with "<Exit>" at row 0, which makes each row index equal to the preset number,
// such as 6 for Jazz and 9 for Rock. The rename list leaves presets out, so its rows do not match
// the numbers.
TEST_F(PresetLists, PresetPageListsEveryPresetWithTheOneOnAirMarked) {
    openPresetPage();
    ListBox* presets = list(control_id::PresetList);
    ASSERT_NE(presets, nullptr);
    const std::vector<std::string> expected = {"<Exit>",  "A-C",           "CHR",        "Classical",   "Country",
                                               "Cranked", "Jazz",          "No Process", "News/Talk",   "Rock",
                                               "Urban",   "Morning Drive", "Late Night", "Legacy 3band"};
    EXPECT_EQ(rows(*presets), expected);
    EXPECT_EQ(presets->selectedIndex(), 0);
    EXPECT_EQ(presets->marked(), kRock);
    EXPECT_EQ(panel.currentPreset(), kRock);
}

TEST_F(PresetLists, WithoutSessionTheListIsNotMarked) {
    // Set before the page opens, because opening it fills the list. The names still appear, but
    // with no session both the mark and the current preset are -1.
    panel.setSessionResult(result::NoSession);
    openPresetPage();
    ListBox* presets = list(control_id::PresetList);
    ASSERT_NE(presets, nullptr);
    EXPECT_EQ(presets->itemCount(), 14);
    EXPECT_EQ(presets->marked(), -1);
    EXPECT_EQ(panel.currentPreset(), -1);
}

TEST_F(PresetLists, RenameListHoldsOnlyUserPresetsThatAreNotOnAir) {
    openRenamePage();
    ListBox* users = list(control_id::UserPresetList);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(rows(*users), (std::vector<std::string>{"<Exit>", "Morning Drive", "Late Night", "Legacy 3band"}));

    // With a user preset on air, that one is left out.
    ASSERT_EQ(putOnAir(kLateNight), 0);
    // Makes sure the unit has really switched before the refresh, since the filter depends on the
    // preset on air.
    ASSERT_EQ(onAir(), kLateNight);
    panel.refreshPresetList();
    EXPECT_EQ(rows(*list(control_id::UserPresetList)),
              (std::vector<std::string>{"<Exit>", "Morning Drive", "Legacy 3band"}));
}

TEST_F(PresetLists, RefreshKeepsSelectionAndTheMarkOfThePresetOnAir) {
    openPresetPage();
    ListBox* presets = list(control_id::PresetList);
    presets->select(kJazz);
    ASSERT_EQ(putOnAir(kMorningDrive), 0);
    // Current preset and preset on air are made to differ, so a refresh that mixed them up would
    // show. The refresh must take the mark from the unit and leave the preset remembered for
    // Compare alone.
    panel.setCurrentPreset(kRock);
    panel.refreshPresetList();
    EXPECT_EQ(presets->selectedIndex(), kJazz);
    EXPECT_EQ(presets->marked(), kMorningDrive);
    EXPECT_EQ(panel.currentPreset(), kRock);
}

// The fill handler works on the widget passed in the call, so a list box that belongs to no page
// is enough to test it.
TEST_F(PresetLists, DaypartEditorListIsFilledLikeThePresetPage) {
    ActionHandler fill = panel.actions().actionFor(control_id::DaypartPresetList);
    ASSERT_TRUE(fill);
    ListBox daypartPresets(control_id::DaypartPresetList, 30, 77, 197, 85);
    ActionCall call;
    call.controlId = control_id::DaypartPresetList;
    call.widget = &daypartPresets;
    fill(call);
    ASSERT_EQ(daypartPresets.itemCount(), 14);
    EXPECT_EQ(std::string(daypartPresets.itemText(0)), "<Exit>");
    EXPECT_EQ(std::string(daypartPresets.itemText(kLateNight)), "Late Night");
    EXPECT_EQ(daypartPresets.marked(), kRock);
}

} // namespace
} // namespace tarvo::testing
