// Commands the link refuses or the unit cannot carry out: the messages say
// so and nothing about the presets changes.
#include "operations/support/preset_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

using PresetFailures = PresetPageFixture;

TEST_F(PresetFailures, ChooseWhenTheConnectionIsGoneLeavesEverythingAsItWas) {
    openPresetPage();
    changeAParameter();
    ListBox* presets = list(control_id::PresetList);
    press(control_id::ChooseButton);
    presets->select(kJazz);
    ASSERT_EQ(link.disconnect(), 0);
    answerWith(kAnswerOk);
    panel.activateKey(); // releases the list on Jazz
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Preset command failed! Preset has not been changed.");
    EXPECT_EQ(boxes[0].title, "Error!");
    expectBoxesAnswered();
    EXPECT_EQ(presets->marked(), kRock);
    EXPECT_EQ(panel.currentPreset(), kRock);
    EXPECT_TRUE(panel.presetModified());
    EXPECT_FALSE(panel.statusText().has_value());
}

// An emptied name is refused by the link: nothing is sent.
TEST_F(PresetFailures, RenameToAnEmptyNameFailsWithoutSending) {
    openRenamePage();
    list(control_id::UserPresetList)->select(2);
    enterName(std::string());
    answerWith(kAnswerOk);
    press(control_id::RenameButton);
    ASSERT_EQ(boxes.size(), 2u) << transcript();
    EXPECT_EQ(boxes[1].text, "Rename command failed! Preset has not been renamed.");
    EXPECT_EQ(boxes[1].title, "Error!");
    expectBoxesAnswered();
    EXPECT_EQ(linesStartingWith("rename"), 0) << transcript();
    EXPECT_TRUE(pauses.empty());
}

TEST_F(PresetFailures, DeleteOfAPresetRenamedMeanwhileIsRefused) {
    openRenamePage();
    list(control_id::UserPresetList)->select(2); // "Late Night", renamed behind the page's back
    ASSERT_EQ(link.renamePreset(kLateNight, "Overnight", false), 0);
    ASSERT_TRUE(waitFor([this] { return link.findPreset("Late Night") == 0; }));
    answerWith(kAnswerYes);
    answerWith(kAnswerOk);
    press(control_id::DeleteButton);
    ASSERT_EQ(boxes.size(), 2u) << transcript();
    EXPECT_EQ(boxes[1].text, "Delete command failed! Preset has not been deleted.");
    EXPECT_EQ(boxes[1].title, "Error!");
    expectBoxesAnswered();
    EXPECT_EQ(linesStartingWith("delete"), 0);
    EXPECT_EQ(link.findPreset("Overnight"), kLateNight);
}

} // namespace
} // namespace tarvo::testing
