// The link's clock: the tick clock unless a test gives it another.
#include <gtest/gtest.h>

#include "link/link.h"
#include "link/link_clock.h"
#include "platform/auto_reset_event.h"
#include "platform/tick_clock.h"
#include "support/fake_link_clock.h"

namespace tarvo {
namespace {

// Compares addresses, so tickLinkClock() must return the same object each time. Going back to null
// also leaves the link without a pointer to fake, which is destroyed first.
TEST(LinkClock, ALinkRunsOnTheTickClockUnlessGivenAnother) {
    Link link;
    EXPECT_EQ(&link.clock(), &tickLinkClock());
    testing::FakeLinkClock fake;
    link.setClock(&fake);
    EXPECT_EQ(&link.clock(), &fake);
    link.setClock(nullptr);
    EXPECT_EQ(&link.clock(), &tickLinkClock());
}

TEST(LinkClock, TheTickClockReadsTheTickMillisecondsAndWaitsOnTheEvent) {
    LinkClock& clock = tickLinkClock();
    // The two outer readings bracket the clock's own; equality is allowed because all three may
    // fall in the same millisecond.
    const int64_t before = platform::tickMs();
    const int64_t reading = clock.nowMs();
    const int64_t after = platform::tickMs();
    EXPECT_LE(before, reading);
    EXPECT_LE(reading, after);

    platform::AutoResetEvent event;
    // A limit of 0 only polls: false while unset, true once after set().
    EXPECT_FALSE(clock.waitFor(event, 0));
    event.set();
    EXPECT_TRUE(clock.waitFor(event, 0));
    EXPECT_FALSE(clock.waitFor(event, 0)) << "the wait resets the event";
}

} // namespace
} // namespace tarvo
