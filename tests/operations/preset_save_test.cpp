// "Save Current" and "Save Current As".
#include "operations/support/preset_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// Saving is tested for the preset on air, either under its own name or under a new one. The
// outcome is read from three places: the message boxes, the lines the unit received and the
// panel's modified flag. Some refusals are decided before anything is sent and others come from
// the unit, and the line counts tell the two apart. Each test starts with the page open and the
// request record cleared.
class SavePreset : public PresetPageFixture {
protected:
    void SetUp() override {
        PresetPageFixture::SetUp();
        openPresetPage();
        requests.clear();
    }
    void expectOneMessage(const std::string& text, const std::string& title) {
        // Checked as fatal because the lines below read the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].title, title);
        EXPECT_EQ(boxes[0].kind, kMessageOk);
        expectBoxesAnswered();
    }
};

TEST_F(SavePreset, FactoryPresetCannotBeSaved) {
    changeAParameter();
    answerWith(kAnswerOk);
    press(control_id::SaveCurrentButton);
    expectOneMessage("Can not save factory. Use Save As.", "");
    // The command does go out and the refusal comes back from the unit. The changes are still
    // unsaved, so the modified flag has to stay set.
    EXPECT_EQ(linesReceived("save"), 1);
    EXPECT_TRUE(panel.presetModified());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].busyTitle, "Saving preset");
}

TEST_F(SavePreset, UserPresetIsSavedAndNoLongerModified) {
    // A user preset has to be on air before the parameter is changed, so that the change belongs
    // to a preset that can be saved.
    ASSERT_EQ(putOnAir(kMorningDrive), 0);
    changeAParameter();
    press(control_id::SaveCurrentButton);
    EXPECT_TRUE(boxes.empty());
    expectBoxesAnswered();
    EXPECT_EQ(linesReceived("save"), 1);
    EXPECT_FALSE(panel.presetModified());
}

TEST_F(SavePreset, WithoutSessionNothingIsSent) {
    // The session is lost after the page has opened, and the save has to notice this before it
    // makes a request.
    panel.setSessionResult(result::NoSession);
    answerWith(kAnswerOk);
    press(control_id::SaveCurrentButton);
    expectOneMessage("Can not save. No connection.", "");
    EXPECT_EQ(linesReceived("save"), 0);
    EXPECT_TRUE(requests.empty());
}

// The name entry starts with the name of the preset on air, here "Rock".
TEST_F(SavePreset, SaveAsProposesTheNameOnAirAndCancelSendsNothing) {
    enterName(std::nullopt);
    press(control_id::SaveCurrentAsButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, kMessageNameEntry);
    EXPECT_EQ(boxes[0].title, "Save Preset As");
    EXPECT_EQ(boxes[0].text, "Rock");
    expectBoxesAnswered();
    EXPECT_EQ(linesStartingWith("saveas"), 0);
}

struct SaveAsCase {
    const char* name;
    const char* entered;
    const char* message; // null: none
    const char* sent;    // the line the unit receives; null: nothing is sent
};

class SaveAs : public SavePreset, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAs, NameIsCheckedThenSaved) {
    const SaveAsCase& c = GetParam();
    changeAParameter();
    enterName(std::string(c.entered));
    // An answer is set only for cases that open a second box, since expectBoxesAnswered checks the
    // answers against the boxes.
    if (c.message) answerWith(kAnswerOk);
    press(control_id::SaveCurrentAsButton);
    ASSERT_EQ(boxes.size(), c.message ? 2u : 1u);
    if (c.message) {
        EXPECT_EQ(boxes[1].text, c.message);
        EXPECT_EQ(boxes[1].title, "");
    }
    expectBoxesAnswered();
    if (c.sent) {
        EXPECT_EQ(linesReceived(c.sent), 1) << transcript();
    } else {
        EXPECT_EQ(linesStartingWith("saveas"), 0) << transcript();
    }
    // A message means the save did not happen, so the changes remain. Without one the flag is
    // cleared.
    EXPECT_EQ(panel.presetModified(), c.message != nullptr);
}

// Trailing blanks are dropped before the name is checked: "Evening  " is sent as "Evening", and
// three blanks leave an empty name, which is not sent. "Late Night" is a user preset, so that name
// does go to the unit and is refused there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAs,
    ::testing::Values(
        SaveAsCase{"NewName", "Evening", nullptr, "saveas \"Evening\""},
        SaveAsCase{"TrailingBlanksDropped", "Evening  ", nullptr, "saveas \"Evening\""},
        // The link knows the factory names: the unit is not asked.
        SaveAsCase{"FactoryName", "Jazz", "Preset name Jazz is already in use. Choose different name.", nullptr},
        SaveAsCase{"UserNameInUse", "Late Night", "Preset name Late Night is already in use. Choose different name.",
                   "saveas \"Late Night\""},
        SaveAsCase{"OnlyBlanks", "   ", "Preset name can not be empty!", nullptr}),
    [](const ::testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.name); });

TEST_F(SavePreset, SavedUnderANewNameTheUnitListsIt) {
    enterName(std::string("Evening"));
    press(control_id::SaveCurrentAsButton);
    expectBoxesAnswered();
    // findPreset gives 0 for an unknown name, so a positive number means the new preset has been
    // listed.
    ASSERT_TRUE(waitFor([this] { return link.findPreset("Evening") > 0; }));
    EXPECT_EQ(onAir(), link.findPreset("Evening"));
    panel.refreshPresetList();
    ListBox* presets = list(control_id::PresetList);
    EXPECT_EQ(std::string(presets->itemText(presets->itemCount() - 1)), "Evening");
    // The new preset is the last row and also carries the mark, because saving under a new name
    // puts that preset on air.
    EXPECT_EQ(presets->marked(), presets->itemCount() - 1);
}

} // namespace
} // namespace tarvo::testing
