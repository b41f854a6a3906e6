#include "panel/page_permissions.h"
#include "tables/control_ids.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(PagePermissions, InitialGrantsOfLevelsOneAndTwo) {
    const PagePermissions p;
    for (int column = 0; column < PagePermissions::kColumns; ++column) {
        const int page = PagePermissions::kColumnPage[column];
        EXPECT_EQ(p.get(0, column), 0);
        EXPECT_EQ(p.get(1, column), page == page_id::Preset ? 1 : 0) << page;
        EXPECT_EQ(p.get(2, column),
                  (page == page_id::Preset || page == page_id::Process || page == page_id::Schedule) ? 1 : 0)
            << page;
    }
}

TEST(PagePermissions, LevelsOutsideTheTableReadZeroAndAreNotStored) {
    PagePermissions p;
    p.set(3, 0, 1);
    p.set(-1, 0, 1);
    EXPECT_EQ(p.get(3, 0), 0);
    EXPECT_EQ(p.get(-1, 0), 0);
    p.set(1, 5, 1);
    EXPECT_EQ(p.get(1, 5), 1);
}

TEST(PagePermissions, MenuButtonStateByLevel) {
    PagePermissions p;
    p.set(1, PagePermissions::columnOf(page_id::Output), 1);
    // level, then the states of 605 602 603 606 604 607 608
    struct Row {
        int level;
        int states[7];
    };
    const Row rows[] = {
        {-2, {0, 1, 0, 0, 0, 0, 0}}, {0, {0, 0, 0, 0, 0, 0, 0}}, {1, {1, 0, 0, 0, 0, 1, 0}},
        {2, {1, 1, 0, 1, 0, 0, 0}},  {3, {1, 1, 1, 1, 1, 1, 1}}, {4, {1, 1, 1, 1, 1, 1, 1}},
        {5, {-1, -1, -1, -1, -1, -1, -1}}, {-1, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(menuButtonState(row.level, kMenuPageButtons[i], p), row.states[i])
                << "level " << row.level << " button " << kMenuPageButtons[i];
        }
    }
}

} // namespace
} // namespace tarvo
