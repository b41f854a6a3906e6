// The schedule page in the real window against the simulated unit.
#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"

namespace tarvo::testing {
namespace {

class SchedulePage : public ConnectedShellFixture {
protected:
    // The simulated unit grants level 3, where the schedule page is open.
    std::vector<std::string> unitArgs() const override { return {"--level", "3"}; }
    void SetUp() override {
        ConnectedShellFixture::SetUp();
        shell_->panel().goToPage(page_id::Schedule, PageEntry::Direct);
        list_ = dynamic_cast<ListBox*>(shell_->panel().contentPage()->find(control_id::DaypartList));
        ASSERT_NE(list_, nullptr);
    }
    ListBox* list_ = nullptr;
};

TEST_F(SchedulePage, TheListFollowsTheSchedulesTheUnitReports) {
    ASSERT_TRUE(spinUntil([&] { return list_->itemCount() > 0; }));
    const int before = list_->itemCount();
    list_->select(1);
    // A daypart added from elsewhere (another client, a card load): the unit reports the new schedule.
    ASSERT_EQ(shell_->panel().link()->addDaypart(0, 23, 0, 0, 23, 30, 0, 1, 0), 0);
    EXPECT_TRUE(spinUntil([&] { return list_->itemCount() == before + 1; }))
        << "the list still shows " << list_->itemCount() << " dayparts";
    EXPECT_EQ(list_->selectedIndex(), 1) << "the selection is kept";
}

} // namespace
} // namespace tarvo::testing
