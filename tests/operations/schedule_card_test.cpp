// "Load from Card" and "Save to Card" on the "Schedule" page.
#include "operations/support/schedule_page_fixture.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

using ScheduleCard = SchedulePageFixture;

// The card buttons are tested by comparing the rows on the page, the busy notice and the commands
// the unit received. Loading replaces the unit's schedule with the card's and fills the page
// again, while saving sends one command. If there is no card or no connection, both buttons give
// the same failure message and the rows stay.
TEST_F(ScheduleCard, LoadShowsTheCardsScheduleAfterTheBusyNotice) {
    // The unit's schedule now differs from the one on its card.
    ASSERT_EQ(link.addDaypart(3, 20, 0, 0, 21, 0, 0, kRock, 0), result::Ok);
    // Three dayparts are there from the start and the added one makes four. Waiting for it ensures
    // that the page opens with the longer schedule.
    ASSERT_TRUE(waitFor([this] { return daypartCount() == 4; }));
    openSchedulePage();
    ASSERT_EQ(scheduleRows().size(), 4u);
    // Removes the notices recorded so far, so that only the one for loading is compared.
    busyTitles.clear();

    answerWith(kAnswerOk);
    press(control_id::LoadScheduleButton);
    expectOneMessage("Dayparts loaded!");
    EXPECT_EQ(busyTitles, std::vector<std::string>{"Loading schedule"});
    EXPECT_EQ(linesStartingWith("partload").size(), 1u) << transcript();
    // The Wednesday daypart from 8 to 9 PM was not on the card, so it has to be gone after
    // loading.
    EXPECT_EQ(scheduleRows(),
              (std::vector<std::string>{"M-F 6:00:00 AM-10:00:00 AM, Morning Drive", "M-F 10:00:00 AM-3:00:00 PM, Rock",
                                        "S-S 8:00:00 AM-12:00:00 PM, Jazz"}));
}

TEST_F(ScheduleCard, SaveReportsTheUnitsAnswer) {
    openSchedulePage();
    busyTitles.clear();
    answerWith(kAnswerOk);
    press(control_id::SaveScheduleButton);
    expectOneMessage("Dayparts saved!");
    EXPECT_EQ(busyTitles, std::vector<std::string>{"Saving schedule"});
    EXPECT_EQ(scheduleLines(), std::vector<std::string>{"partsave"});
}

class ScheduleWithoutCard : public SchedulePageFixture, public ::testing::WithParamInterface<int> {
protected:
    // Starts the unit without a card, so the command reaches it but cannot be carried out.
    std::vector<std::string> unitArgs() const override { return {"--no-card"}; }
};

TEST_P(ScheduleWithoutCard, CommandFails) {
    openSchedulePage();
    answerWith(kAnswerOk);
    press(GetParam());
    expectOneMessage("Command failed!");
    // A failed load must not empty the page: the three dayparts stay listed.
    EXPECT_EQ(scheduleRows().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScheduleWithoutCard,
                         ::testing::Values(control_id::LoadScheduleButton, control_id::SaveScheduleButton),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The parameter is a bare control number, so the readable test name
                             // is derived from it here.
                             return std::string(info.param == control_id::LoadScheduleButton ? "Load" : "Save");
                         });

// Without a connection nothing reaches the card, and the message says so.
class ScheduleCardUnreachable : public SchedulePageFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ScheduleCardUnreachable, IsAFailure) {
    openSchedulePage();
    // The page is opened while the link still works, so it has rows to keep. Logging out comes
    // before disconnecting because it needs the connection.
    link.logout();
    link.disconnect();
    answerWith(kAnswerOk);
    press(GetParam());
    expectOneMessage("Command failed!");
    EXPECT_EQ(scheduleRows().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ScheduleCardUnreachable,
                         ::testing::Values(control_id::LoadScheduleButton, control_id::SaveScheduleButton),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == control_id::LoadScheduleButton ? "Load" : "Save");
                         });

} // namespace
} // namespace tarvo::testing
