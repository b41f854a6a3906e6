/*
 * Checks the table that says which pages levels 1 and 2 may open, and the rule that turns a level
 * and this table into the state of a menu button. Levels 0, 3, 4 and -2 have fixed results that do
 * not depend on the grants.
 */
#include "panel/page_permissions.h"
#include "tables/control_ids.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvo {
namespace {

TEST(PagePermissions, InitialGrantsOfLevelsOneAndTwo) {
    const PagePermissions p;
    for (int column = 0; column < PagePermissions::kColumns; ++column) {
        const int page = PagePermissions::kColumnPage[column];
        EXPECT_FALSE(p.get(0, column));
        EXPECT_EQ(p.get(1, column), page == page_id::Preset) << page;
        EXPECT_EQ(p.get(2, column), page == page_id::Preset || page == page_id::Process || page == page_id::Schedule)
            << page;
    }
}

TEST(PagePermissions, LevelsOutsideTheTableReadNotAllowedAndAreNotStored) {
    PagePermissions p;
    p.set(3, 0, true);
    p.set(-1, 0, true);
    EXPECT_FALSE(p.get(3, 0));
    EXPECT_FALSE(p.get(-1, 0));
    // An ordinary write succeeds, so the refusals above are due to the level.
    p.set(1, 5, true);
    EXPECT_TRUE(p.get(1, 5));
}

TEST(PagePermissions, MenuButtonStateByLevel) {
    PagePermissions p;
    // This grant is why the row of level 1 has 607 enabled next to 605, which is granted from the
    // start.
    p.set(1, PagePermissions::columnOf(page_id::Output), true);
    // level, then the states of 605 602 603 606 604 607 608 (1 enabled,
    // 0 disabled, -1 left as it is)
    struct Row {
        int level;
        int states[7];
    };
    // The columns must keep the order of kMenuPageButtons, because both are read with the same
    // index.
    const Row rows[] = {
        {-2, {0, 1, 0, 0, 0, 0, 0}},       {0, {0, 0, 0, 0, 0, 0, 0}},         {1, {1, 0, 0, 0, 0, 1, 0}},
        {2, {1, 1, 0, 1, 0, 0, 0}},        {3, {1, 1, 1, 1, 1, 1, 1}},         {4, {1, 1, 1, 1, 1, 1, 1}},
        {5, {-1, -1, -1, -1, -1, -1, -1}}, {-1, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 7; ++i) {
            const std::optional<bool> expected =
                row.states[i] < 0 ? std::nullopt : std::optional<bool>(row.states[i] == 1);
            EXPECT_EQ(menuButtonState(row.level, kMenuPageButtons[i], p), expected)
                << "level " << row.level << " button " << kMenuPageButtons[i];
        }
    }
}

} // namespace
} // namespace tarvo
