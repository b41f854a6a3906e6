/*
 * Checks the two kinds of event and the millisecond clock with real threads and real waits. Upper
 * time limits are generous so that a busy machine does not fail them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/auto_reset_event.h"
#include "platform/manual_reset_event.h"
#include "platform/tick_clock.h"

namespace tarvo::platform {
namespace {

// The two waiters that lose run into their 300 ms limit, which is what lets the joins finish.
TEST(AutoResetEvent, OneSetLetsExactlyOneWaiterThrough) {
    AutoResetEvent event;
    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (event.waitFor(300)) ++passed;
        });
    // Gives the threads time to start waiting. A late one changes nothing, as the event stays set
    // until one waiter takes it.
    sleepMs(30);
    event.set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(passed.load(), 1);
    EXPECT_FALSE(event.tryWait()); // the waiter reset it
}

TEST(AutoResetEvent, SetBeforeWaitIsKeptAndRepeatedSetsDoNotCount) {
    AutoResetEvent event;
    event.set();
    // Absorbed by the first set: the event holds a state, not a count, so only one tryWait
    // succeeds.
    event.set();
    EXPECT_TRUE(event.tryWait());
    EXPECT_FALSE(event.tryWait());
    event.set();
    event.reset();
    EXPECT_FALSE(event.tryWait());
}

TEST(AutoResetEvent, TimedWaitGivesUpAfterItsLimit) {
    AutoResetEvent event;
    const int64_t start = tickMs();
    EXPECT_FALSE(event.waitFor(50));
    const int64_t took = tickMs() - start;
    // One millisecond short of the limit, to allow for the clock's whole-millisecond steps.
    EXPECT_GE(took, 49);
    EXPECT_LT(took, 1000);
}

TEST(AutoResetEvent, WakesAWaiterOnAnotherThread) {
    AutoResetEvent event;
    std::thread setter([&] {
        sleepMs(20);
        event.set();
    });
    EXPECT_TRUE(event.waitFor(2000));
    setter.join();
}

// Unlike the auto-reset event, a passing waiter leaves this one set, so a single set lets all
// three through, even one that arrives late.
TEST(ManualResetEvent, StaysSetForEveryWaiterUntilReset) {
    ManualResetEvent event;
    std::atomic<int> passed{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i)
        waiters.emplace_back([&] {
            if (event.waitFor(2000)) ++passed;
        });
    sleepMs(20);
    event.set();
    for (auto& t : waiters) t.join();
    EXPECT_EQ(passed.load(), 3);
    EXPECT_TRUE(event.isSet());
    event.reset();
    EXPECT_FALSE(event.waitFor(10));
}

TEST(ManualResetEvent, InitiallySetAndUnlimitedWait) {
    ManualResetEvent event(true);
    // This wait has no limit, so the test would hang if the constructor ignored its argument.
    event.wait();
    EXPECT_TRUE(event.isSet());
}

TEST(TickClock, CountsMillisecondsAndSleeps) {
    const int64_t start = tickMs();
    sleepMs(30);
    const int64_t took = tickMs() - start;
    EXPECT_GE(took, 29);
    EXPECT_LT(took, 1000);
    sleepMs(0); // gives up the time slice only
}

} // namespace
} // namespace tarvo::platform
