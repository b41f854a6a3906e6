/*
 * Checks the queue that carries events from other threads to the main thread: order, merging of
 * meter events, and when the wakeup callback runs. Posting to an empty queue wakes the main
 * thread, which is then expected to take events until none are left. A quiet event is queued in
 * its place but does not wake by itself.
 */
#include "link/link_events.h"
#include "platform/main_thread_event_queue.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarvo::platform {
namespace {

TEST(MainThreadEventQueue, KeepsOrderAcrossThreadsAndDropsNothing) {
    MainThreadEventQueue queue;
    constexpr int kPerThread = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back([&queue, t] {
            for (int i = 0; i < kPerThread; ++i) queue.post(link_event::Value, t, i);
        });
    // With the posters finished before the first take, an empty result means the end and not a
    // pause.
    for (auto& p : posters) p.join();

    // next[t] is the number expected from thread t. Threads may interleave freely, but each one's
    // own numbers must come out as 0, 1, 2 and so on.
    std::vector<int64_t> next(4, 0);
    int total = 0;
    while (auto e = queue.take()) {
        ASSERT_EQ(e->id, link_event::Value);
        EXPECT_EQ(e->second, next[e->first]) << "thread " << e->first << " out of order";
        next[e->first] = e->second + 1;
        ++total;
    }
    EXPECT_EQ(total, 4 * kPerThread);
}

// The first two meter events become one; the last stays separate because the clock event lies
// between, and merging across it would change the order.
TEST(MainThreadEventQueue, MergesOnlyConsecutiveMeterEvents) {
    MainThreadEventQueue queue;
    queue.post(link_event::Meters, 0, 0);
    queue.post(link_event::Meters, 0, 0);
    queue.post(link_event::Clock, 0, 0);
    queue.post(link_event::Meters, 0, 0);
    std::vector<int32_t> ids;
    while (auto e = queue.take()) ids.push_back(e->id);
    EXPECT_EQ(ids, (std::vector<int32_t>{link_event::Meters, link_event::Clock, link_event::Meters}));
}

TEST(MainThreadEventQueue, WakesOnlyWhenTheQueueWasEmpty) {
    MainThreadEventQueue queue;
    std::atomic<int> wakes{0};
    queue.setWakeup([&] { ++wakes; });
    queue.post(link_event::Connected, 0, 0);
    // Finds the queue non-empty, so the wakeup already given covers it.
    queue.post(link_event::Value, 1, 2);
    EXPECT_EQ(wakes.load(), 1);
    while (queue.take()) {}
    queue.post(link_event::LinkLost, 0, -1);
    EXPECT_EQ(wakes.load(), 2);
}

TEST(MainThreadEventQueue, QuietEventsWaitForTheNextWakeupInTheirPlace) {
    MainThreadEventQueue queue;
    std::atomic<int> wakes{0};
    queue.setWakeup([&] { ++wakes; });
    queue.setQuietEvent(MainThreadEventQueue::kMeterEvent);
    queue.post(link_event::Meters, 0, 0);
    EXPECT_EQ(wakes.load(), 0) << "a meter event alone wakes nobody";
    // Wakes although the queue already holds the meter event: what counts is that no wakeup has
    // been given for its contents yet.
    queue.post(link_event::Value, 1, 2);
    queue.post(link_event::Meters, 0, 0);
    queue.post(link_event::Clock, 0, 0);
    EXPECT_EQ(wakes.load(), 1) << "the first other event wakes the loop, once";
    std::vector<int32_t> ids;
    while (auto e = queue.take()) ids.push_back(e->id);
    EXPECT_EQ(ids,
              (std::vector<int32_t>{link_event::Meters, link_event::Value, link_event::Meters, link_event::Clock}));

    // Posted and taken without a wakeup, leaving the queue empty for the next event.
    queue.post(link_event::Meters, 0, 0);
    EXPECT_TRUE(queue.take()); // collected by the main thread's own timer
    queue.post(link_event::LinkLost, 0, -1);
    EXPECT_EQ(wakes.load(), 2) << "an emptied queue wakes again";

    queue.setQuietEvent(std::nullopt);
    // The LinkLost event is still queued. Unless it is taken first, the post below would find a
    // non-empty queue and wake nobody.
    while (queue.take()) {}
    queue.post(link_event::Meters, 0, 0);
    EXPECT_EQ(wakes.load(), 3);
}

} // namespace
} // namespace tarvo::platform
