#include <gtest/gtest.h>

#include "app/meter_refresh_pace.h"

namespace tarvo {
namespace {

using Pace = MeterRefreshPace;

// Runs n refreshes of one kind; returns the last period change (0: none).
int refreshes(Pace& pace, int n, bool canMove, bool wrote) {
    int change = 0;
    for (int i = 0; i < n; ++i)
        if (int c = pace.afterRefresh(canMove, wrote)) change = c;
    return change;
}

TEST(MeterRefreshPace, RestsOnlyAfterARunOfQuietRefreshesWithNothingThatCanMove) {
    struct Case {
        const char* what;
        bool canMove;
        bool wrote;
        bool rests;
    };
    const Case cases[] = {
        {"connected, the meters moving", true, true, false},
        {"connected, the meters still", true, false, false},
        {"off-line, a marker still gliding", false, true, false},
        {"off-line, everything at rest", false, false, true},
    };
    for (const Case& c : cases) {
        Pace pace;
        EXPECT_EQ(pace.periodMs(), Pace::kActiveMs) << c.what;
        refreshes(pace, Pace::kQuietRefreshesToRest - 1, c.canMove, c.wrote);
        EXPECT_FALSE(pace.resting()) << c.what << ": not before the run is complete";
        const int change = refreshes(pace, 1, c.canMove, c.wrote);
        EXPECT_EQ(pace.resting(), c.rests) << c.what;
        EXPECT_EQ(change, c.rests ? Pace::kRestingMs : 0) << c.what;
        EXPECT_EQ(pace.periodMs(), c.rests ? Pace::kRestingMs : Pace::kActiveMs) << c.what;
    }
}

TEST(MeterRefreshPace, AnythingThatMayMoveThePanesBringsTheActivePaceBack) {
    Pace pace;
    // A write in the middle of the quiet run starts the count again.
    refreshes(pace, Pace::kQuietRefreshesToRest - 1, false, false);
    refreshes(pace, 1, false, true);
    refreshes(pace, Pace::kQuietRefreshesToRest - 1, false, false);
    EXPECT_FALSE(pace.resting());
    EXPECT_EQ(refreshes(pace, 1, false, false), Pace::kRestingMs);

    // Resting: a link event wakes it once; a second wake changes nothing.
    EXPECT_EQ(pace.wake(), Pace::kActiveMs);
    EXPECT_EQ(pace.wake(), 0);
    EXPECT_EQ(pace.periodMs(), Pace::kActiveMs);

    // Resting again: a refresh that finds something that can move (a block
    // window opened, a message box) or that wrote pixels wakes it too.
    refreshes(pace, Pace::kQuietRefreshesToRest, false, false);
    ASSERT_TRUE(pace.resting());
    EXPECT_EQ(pace.afterRefresh(true, false), Pace::kActiveMs);
    refreshes(pace, Pace::kQuietRefreshesToRest, false, false);
    ASSERT_TRUE(pace.resting());
    EXPECT_EQ(pace.afterRefresh(false, true), Pace::kActiveMs);
    // Waking starts the quiet run from the beginning.
    EXPECT_EQ(refreshes(pace, Pace::kQuietRefreshesToRest - 1, false, false), 0);
    EXPECT_FALSE(pace.resting());
}

} // namespace
} // namespace tarvo
