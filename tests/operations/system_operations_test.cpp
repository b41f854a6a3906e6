// "About", "Load from Card" and "Save to Card" on the "System" page, on the
// real panel against the simulated unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link/result_codes.h"
#include "operations/system_operations.h"
#include "operations/support/panel_box_fixture.h"
#include "panel/message_box_layout.h"
#include "support/panel_session.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

// The panel with the system handlers bound and a level 3 session with a
// simulated unit started with the given options.
class SystemPage : public PanelBoxFixture {
protected:
    void startUnit(std::vector<std::string> args = {}) {
        unit = std::make_unique<SimProcess>(std::move(args));
        ASSERT_TRUE(unit->started());
        bindSystemOperations(panel);
        link.setMainThreadWaiter([this](const std::function<bool()>& done) {
            busyTitles.push_back(panel.box().busyShown() ? boxTitle() : "<none>");
            while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_EQ(openPanelSession(panel, unit->target(), "tarvo"), 0);
        panel.security().setSecurity(3, {false, false, false, false, false, false});
        panel.setSessionResult(0);
        panel.goToPage(page_id::System, PageEntry::FromMenu);
        // Drops the titles recorded while the session was opened, so a test counts only the waits
        // of its own button presses.
        busyTitles.clear();
    }
    // Runs before the members are destroyed, so the simulated unit still exists during the logout.
    // It also runs after tests that never connected or have already disconnected.
    void TearDown() override {
        link.logout();
        link.disconnect();
    }

    // Hides the base function of the same name, so the call has to be qualified. It dereferences
    // unit, so startUnit() must have run.
    int linesReceived(const std::string& line) const { return PanelBoxFixture::linesReceived(*unit, line); }

    std::unique_ptr<SimProcess> unit;
    std::vector<std::string> busyTitles;
};

TEST(VersionText, ShowsEachVersionOnItsOwnLine) {
    // Bytes 0 and 1 give the BIOS (2.1), 4 and 5 the loadset (4.2), 6 to 8 the release (6.0.19).
    // The display version is 1.07 for both inputs, so it does not come from the bytes.
    EXPECT_EQ(versionText({2, 1, 0, 0, 4, 2, 6, 0, 19}, "FM7.5"),
              "TARVO, Style FM7.5.\r\n\r\nRelease: 6.0.19\r\nBIOS: 2.1\r\nDisplay: 1.07\r\nLoadset: 4.2");
    // Bytes 2 and 3 are not shown; every byte is unsigned.
    EXPECT_EQ(versionText({255, 0, 7, 7, 10, 200, 1, 2, 3}, "AM7.5"),
              "TARVO, Style AM7.5.\r\n\r\nRelease: 1.2.3\r\nBIOS: 255.0\r\nDisplay: 1.07\r\nLoadset: 10.200");
}

TEST_F(SystemPage, AboutShowsTheVersionsTheUnitReported) {
    // 254 does not fit a signed byte: it would show as -2 if the sign were kept anywhere between
    // the unit's report and the box.
    startUnit({"--style", "AM7.5", "--release", "7.3.254", "--bios", "3.9", "--loadset", "5.12"});
    answerWith(kAnswerOk);
    press(control_id::AboutButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, kMessageOk);
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[0].text,
              "TARVO, Style AM7.5.\r\n\r\nRelease: 7.3.254\r\nBIOS: 3.9\r\nDisplay: 1.07\r\nLoadset: 5.12");
    expectBoxesAnswered();
}

TEST_F(SystemPage, AboutWithoutVersionReportShowsZeros) {
    // A panel whose link never connected holds no version data.
    bindSystemOperations(panel);
    // startUnit() is not used here, so there is no session. Calling showVersion() directly keeps
    // the result independent of how the page treats its button in that state.
    panel.goToPage(page_id::System, PageEntry::FromMenu);
    answerWith(kAnswerOk);
    showVersion(panel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "TARVO, Style .\r\n\r\nRelease: 0.0.0\r\nBIOS: 0.0\r\nDisplay: 1.07\r\nLoadset: 0.0");
    expectBoxesAnswered();
}

struct CardCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    int button;
    bool withCard;
    const char* question;
    const char* questionTitle;
    int questionKind;
    // Compared with the title the waiter recorded, not with an entry in boxes.
    const char* busyTitle;
    const char* line;    // what the unit receives
    const char* outcome; // the message after the command
};

// The rows without a card expect the same question, notice and line as those with one. Only the
// outcome differs, so a missing card shows up through the command and not before it.
const CardCase kCardCases[] = {
    {"LoadFromCard", control_id::LoadSystemButton, true, "Losing current system settings.", "Load System",
     kMessageOkCancel, "Loading system settings", "sysload", "System loaded!"},
    {"SaveToCard", control_id::SaveSystemButton, true, "Confirm Overwrite of Current System File.", "Save System",
     kMessageProceedCancel, "Saving system settings", "syssave", "System saved!"},
    {"LoadWithoutCard", control_id::LoadSystemButton, false, "Losing current system settings.", "Load System",
     kMessageOkCancel, "Loading system settings", "sysload", "Command failed!"},
    {"SaveWithoutCard", control_id::SaveSystemButton, false, "Confirm Overwrite of Current System File.", "Save System",
     kMessageProceedCancel, "Saving system settings", "syssave", "Command failed!"},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class CardCommand : public SystemPage, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardCommand, AsksWithCancelFocusedThenRunsUnderTheBusyNotice) {
    const CardCase& c = GetParam();
    startUnit(c.withCard ? std::vector<std::string>{} : std::vector<std::string>{"--no-card"});
    answerWith(kAnswerOk); // "OK" or "Proceed"
    // Closes the outcome message. Both answers are queued before the press because the boxes are
    // checked as soon as it returns.
    answerWith(kAnswerOk);
    press(c.button);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(asked(boxes[0], c.question, c.questionKind, kAnswerCancel));
    EXPECT_EQ(boxes[0].title, c.questionTitle);
    EXPECT_EQ(boxes[1].kind, kMessageOk);
    EXPECT_EQ(boxes[1].text, c.outcome);
    EXPECT_EQ(boxes[1].title, "");
    expectBoxesAnswered();
    // One entry means the command waited exactly once; its title shows the notice was already up
    // by then.
    ASSERT_EQ(busyTitles.size(), 1u);
    EXPECT_EQ(busyTitles[0], c.busyTitle);
    EXPECT_EQ(linesReceived(c.line), 1);
    if (c.withCard && c.button == control_id::LoadSystemButton) {
        // The unit's question is answered for the user.
        EXPECT_TRUE(waitFor([&] { return linesReceived("y") == 1; }));
    }
}

TEST_P(CardCommand, CancelSendsNothing) {
    const CardCase& c = GetParam();
    startUnit(c.withCard ? std::vector<std::string>{} : std::vector<std::string>{"--no-card"});
    // A single answer is enough, since no outcome message may follow a cancelled question.
    answerWith(kAnswerCancel);
    press(c.button);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.question);
    expectBoxesAnswered();
    EXPECT_TRUE(busyTitles.empty());
    // A later line that the unit answers shows that nothing came before it.
    const int32_t answered = link.saveDayparts();
    // Either result proves the unit answered, which is all the check needs; whether the dayparts
    // were saved does not matter.
    ASSERT_TRUE(answered == result::Ok || answered == result::ErrorReply) << answered;
    EXPECT_EQ(linesReceived(c.line), 0);
    EXPECT_EQ(linesReceived("y"), 0);
}

// Names come out as SystemPage/CardCommand.CancelSendsNothing/LoadFromCard; four rows and two test
// bodies make eight tests.
INSTANTIATE_TEST_SUITE_P(SystemPage, CardCommand, ::testing::ValuesIn(kCardCases),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.name); });

TEST_F(SystemPage, LostConnectionIsNotReportedAsDone) {
    startUnit();
    // Cut only after the page is open, so the buttons are pressed from the state a live session
    // left behind.
    link.disconnect();
    for (int button : {control_id::LoadSystemButton, control_id::SaveSystemButton}) {
        // Boxes add up across presses: without this the second round would find four instead of
        // two.
        boxes.clear();
        answerWith(kAnswerOk);
        answerWith(kAnswerOk);
        press(button);
        ASSERT_EQ(boxes.size(), 2u) << button;
        EXPECT_EQ(boxes[1].text, "Command failed!") << button;
        expectBoxesAnswered();
    }
}

} // namespace
} // namespace tarvo::testing
