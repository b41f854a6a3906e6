/*
 * Passes messages between threads through the queue and checks order, waiting and closing. A take
 * returns a message, or nothing once its timeout runs out. Closing stops new posts, but messages
 * already held can still be taken.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/thread_message_queue.h"
#include "platform/tick_clock.h"

namespace tarvo::platform {
namespace {

struct Message {
    int sender;
    int sequence;
};

TEST(ThreadMessageQueue, KeepsEachSendersOrderAcrossThreads) {
    ThreadMessageQueue<Message> queue;
    constexpr int kSenders = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < kEach; ++i) ASSERT_TRUE(queue.post({s, i}));
        });
    // Holds the sequence number expected next from each sender. Senders may interleave freely, but
    // within one sender the numbers must run 0, 1, 2 and so on.
    std::vector<int> next(kSenders, 0);
    for (int taken = 0; taken < kSenders * kEach; ++taken) {
        auto message = queue.takeFor(2000);
        ASSERT_TRUE(message);
        EXPECT_EQ(message->sequence, next[static_cast<size_t>(message->sender)]++);
    }
    for (auto& t : senders) t.join();
    EXPECT_FALSE(queue.takeFor(0));
}

TEST(ThreadMessageQueue, TakeWaitsForAPostAndTimesOut) {
    ThreadMessageQueue<int> queue;
    const int64_t start = tickMs();
    EXPECT_FALSE(queue.takeFor(40));
    // One millisecond short of the timeout, which leaves room for a clock read in whole
    // milliseconds.
    EXPECT_GE(tickMs() - start, 39);
    std::thread poster([&] {
        sleepMs(20);
        queue.post(7);
    });
    auto got = queue.takeFor(2000);
    poster.join();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, 7);
}

TEST(ThreadMessageQueue, ClosedQueueRefusesPostsButHandsOutWhatItHolds) {
    ThreadMessageQueue<int> queue;
    queue.post(1);
    queue.close();
    EXPECT_FALSE(queue.post(2));
    // An empty result turns into 0 and fails the comparison instead of being dereferenced.
    EXPECT_EQ(queue.takeFor(0).value_or(0), 1);
    EXPECT_FALSE(queue.takeFor(0));
    queue.reopen();
    EXPECT_TRUE(queue.post(3));
    EXPECT_EQ(queue.size(), 1u);
}

} // namespace
} // namespace tarvo::platform
