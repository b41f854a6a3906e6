// "Rename" and "Delete" on the "Rename and Delete presets" page.
#include "operations/support/preset_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// Presses "Rename" and "Delete" on the real panel and compares what its boxes showed with what the
// simulated unit received. Answers are queued before the press, because the boxes open and close
// inside it; afterwards boxes holds them in the order they came, so a rename's name entry is
// boxes[0] and a follow-up question or refusal is boxes[1]. requests and pauses tell how far a
// command got: neither after a cancelled name entry, a request without a pause when the unit
// refuses. Rows and preset numbers differ: row 2 here is preset 12 in the lines sent.
constexpr int kLateNightRow = 2; // <Exit>, Morning Drive, Late Night, Legacy 3band

class RenameDelete : public PresetPageFixture {
protected:
    // The base class goes first: it opens the session and waits for the preset list that the page
    // shows.
    void SetUp() override {
        PresetPageFixture::SetUp();
        openRenamePage();
        users = list(control_id::UserPresetList);
        ASSERT_NE(users, nullptr);
        // The tests select by row, so a changed simulator list must stop them here rather than let
        // them rename or delete another preset.
        ASSERT_EQ(std::string(users->itemText(kLateNightRow)), "Late Night");
        // From here requests counts what the button causes, not what opening the page did.
        requests.clear();
    }
    ListBox* users = nullptr;
};

struct ButtonCase {
    const char* name;
    int button;
};

class NoPresetChosen : public RenameDelete, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(NoPresetChosen, AsksForAPresetAndSendsNothing) {
    // Row 0 is "<Exit>", so there is no preset to act on and the link must not be reached.
    users->select(0);
    answerWith(kAnswerOk);
    press(GetParam().button);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Please choose the preset!");
    EXPECT_EQ(boxes[0].title, "");
    expectBoxesAnswered();
    EXPECT_TRUE(requests.empty());
}

// gtest appends the returned name to the test's name, so it must be unique within the suite and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, NoPresetChosen,
                         ::testing::Values(ButtonCase{"Rename", control_id::RenameButton},
                                           ButtonCase{"Delete", control_id::DeleteButton}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

TEST_F(RenameDelete, RenameStartsWithTheOldNameAndWaitsUnderTheBusyNotice) {
    users->select(kLateNightRow);
    enterName(std::string("Overnight"));
    press(control_id::RenameButton);
    ASSERT_EQ(boxes.size(), 1u);
    // The box was recorded before the new name was typed in, so its text is the old name the entry
    // started with.
    EXPECT_EQ(boxes[0].kind, kMessageNameEntry);
    EXPECT_EQ(boxes[0].title, "Rename preset");
    EXPECT_EQ(boxes[0].text, "Late Night");
    expectBoxesAnswered();
    EXPECT_EQ(linesReceived("rename 12 \"Overnight\""), 1) << transcript();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].busyTitle, "Renaming preset");
    EXPECT_EQ(pauses, std::vector<int>{4000});
    EXPECT_EQ(busyDuringPause, std::vector<std::string>{"Renaming preset"});

    // The new name reaches the link some time after the command; refreshing earlier could fill the
    // list with the old one.
    ASSERT_TRUE(waitFor([this] { return link.findPreset("Overnight") == kLateNight; }));
    panel.refreshPresetList();
    EXPECT_EQ(rows(*users), (std::vector<std::string>{"<Exit>", "Morning Drive", "Overnight", "Legacy 3band"}));
    EXPECT_EQ(users->selectedIndex(), kLateNightRow);
}

TEST_F(RenameDelete, CancelledNameEntrySendsNothing) {
    users->select(kLateNightRow);
    enterName(std::nullopt);
    press(control_id::RenameButton);
    expectBoxesAnswered();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(pauses.empty());
}

TEST_F(RenameDelete, RenameOntoAnExistingNameAsksBeforeWritingOver) {
    users->select(kLateNightRow);
    enterName(std::string("Morning Drive"));
    answerWith(kAnswerOk);
    press(control_id::RenameButton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(asked(boxes[1], "Preset Morning Drive exists. Write over?", kMessageOkCancel, kAnswerCancel));
    expectBoxesAnswered();
    // The same line goes out twice: the first draws the question, the repeat after OK is confirmed
    // by "y". The single pause below shows that the unconfirmed attempt does not wait.
    EXPECT_EQ(linesReceived("rename 12 \"Morning Drive\""), 2) << transcript();
    EXPECT_EQ(linesReceived("y"), 1);
    EXPECT_EQ(pauses, std::vector<int>{4000});
    EXPECT_EQ(busyDuringPause, std::vector<std::string>{"Renaming preset"});
    ASSERT_TRUE(waitFor([this] { return link.findPreset("Late Night") == 0; }));
    EXPECT_EQ(link.findPreset("Morning Drive"), kMorningDrive);
}

TEST_F(RenameDelete, CancelOnWritingOverLeavesBothPresets) {
    users->select(kLateNightRow);
    enterName(std::string("Morning Drive"));
    answerWith(kAnswerCancel);
    press(control_id::RenameButton);
    ASSERT_EQ(boxes.size(), 2u);
    expectBoxesAnswered();
    // This one line is the first attempt, which has to be sent before the question can come.
    EXPECT_EQ(linesStartingWith("rename"), 1);
    EXPECT_EQ(linesReceived("y"), 0);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(link.findPreset("Late Night"), kLateNight);
}

TEST_F(RenameDelete, DeleteAsksWithNoFocusedAndNoSendsNothing) {
    users->select(kLateNightRow);
    answerWith(kAnswerNo);
    press(control_id::DeleteButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(asked(boxes[0], "Confirm destruction of preset Late Night ?", kMessageYesNo, kAnswerNo));
    expectBoxesAnswered();
    // Matched by prefix, so a delete of a wrong number would be noticed too.
    EXPECT_EQ(linesStartingWith("delete"), 0);
}

TEST_F(RenameDelete, DeleteOnYesRemovesThePreset) {
    users->select(kLateNightRow);
    answerWith(kAnswerYes);
    press(control_id::DeleteButton);
    expectBoxesAnswered();
    EXPECT_EQ(linesReceived("delete 12"), 1) << transcript();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].busyTitle, "Deleting preset");
    ASSERT_TRUE(waitFor([this] { return link.findPreset("Late Night") == 0; }));
    panel.refreshPresetList();
    EXPECT_EQ(rows(*users), (std::vector<std::string>{"<Exit>", "Morning Drive", "Legacy 3band"}));
}

// The list was filled before the preset went on air: the unit refuses.
class PresetNowOnAir : public RenameDelete, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(PresetNowOnAir, UnitRefusesAndTheMessageSaysWhy) {
    ASSERT_EQ(putOnAir(kLateNight), 0);
    requests.clear();
    users->select(kLateNightRow);
    // The first box depends on the button: a name entry for Rename, a yes/no question for Delete.
    // The OK queued after it is for the refusal message.
    if (GetParam().button == control_id::RenameButton)
        enterName(std::string("Overnight"));
    else
        answerWith(kAnswerYes);
    answerWith(kAnswerOk);
    press(GetParam().button);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Preset must be user and not current.");
    EXPECT_EQ(boxes[1].title, "");
    expectBoxesAnswered();
    // The command did reach the link once, but a refusal must not start the settle pause.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(link.findPreset("Late Night"), kLateNight);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PresetNowOnAir,
                         ::testing::Values(ButtonCase{"Rename", control_id::RenameButton},
                                           ButtonCase{"Delete", control_id::DeleteButton}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo::testing
