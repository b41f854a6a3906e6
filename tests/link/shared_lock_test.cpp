/*
 * Checks a lock that many readers may share and one writer holds alone, with real threads. The
 * first three tests steer their threads with atomic flags and short sleeps to fix who arrives
 * when, then look at who got in. The last one drops the steering and lets eight threads compete,
 * using counters to notice an overlap. Flag waits have a time limit, so a missed signal does not
 * stall them for good.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "link/shared_lock.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using platform::sleepMs;

// Waits up to limitMs for flag to become true.
bool becomes(const std::atomic<bool>& flag, int limitMs = 2000) {
    // The flag is polled about once a millisecond and read once more at the end, so a change right
    // at the limit still counts.
    const int64_t end = platform::tickMs() + limitMs;
    while (!flag.load() && platform::tickMs() < end) sleepMs(1);
    return flag.load();
}

TEST(SharedLock, WaitingWriterGoesAfterBothReadersAndBeforeALaterReader) {
    SharedLock lock;
    std::atomic<bool> release1{false}, release2{false}, releaseWriter{false};
    std::atomic<bool> reader1In{false}, reader2In{false}, writerIn{false}, reader3In{false};
    std::atomic<bool> writerOut{false};

    std::thread reader1([&] {
        lock.lockShared();
        reader1In = true;
        // The result is ignored on purpose: if the test body fails early, the thread goes on after
        // 5 seconds and releases the lock.
        becomes(release1, 5000);
        lock.unlock();
    });
    std::thread reader2([&] {
        lock.lockShared();
        reader2In = true;
        becomes(release2, 5000);
        lock.unlock();
    });
    // Both readers are inside before either is released, which already shows that they share the
    // lock.
    ASSERT_TRUE(becomes(reader1In));
    ASSERT_TRUE(becomes(reader2In));

    std::thread writer([&] {
        lock.lockExclusive();
        writerIn = true;
        becomes(releaseWriter, 5000);
        // Set before the unlock. Reader 3 can enter only after that unlock, so it must find the
        // flag true.
        writerOut = true;
        lock.unlock();
    });
    // Gives the writer time to start waiting; reader 3 must arrive after it for the order to mean
    // anything.
    sleepMs(50);
    EXPECT_FALSE(writerIn.load());

    std::thread reader3([&] {
        lock.lockShared();
        reader3In = true;
        // The writer must have been and gone before this reader got in.
        EXPECT_TRUE(writerOut.load());
        lock.unlock();
    });
    sleepMs(50);
    EXPECT_FALSE(reader3In.load()) << "a waiting writer keeps new readers out";

    release1 = true;
    sleepMs(50);
    EXPECT_FALSE(writerIn.load()) << "one reader still holds the lock";
    release2 = true;
    EXPECT_TRUE(becomes(writerIn));
    sleepMs(50);
    EXPECT_FALSE(reader3In.load());
    releaseWriter = true;
    EXPECT_TRUE(becomes(reader3In));

    for (auto* t : {&reader1, &reader2, &writer, &reader3}) t->join();
}

TEST(SharedLock, ReadersShareWhenNoWriterWaits) {
    SharedLock lock;
    lock.lockShared();
    std::atomic<bool> second{false};
    std::thread other([&] {
        SharedLock::Shared hold(lock);
        second = true;
    });
    EXPECT_TRUE(becomes(second));
    other.join();
    lock.unlock();
}

TEST(SharedLock, WritersQueueBehindEachOther) {
    SharedLock lock;
    // Held by the test itself, so both writers have to wait until the unlock below.
    lock.lockExclusive();
    std::atomic<int> inside{0};
    std::atomic<bool> done1{false}, done2{false};
    auto writer = [&](std::atomic<bool>& done) {
        SharedLock::Exclusive hold(lock);
        // A second writer inside at the same time would make this 2; the sleep keeps the window
        // open long enough to see it.
        EXPECT_EQ(++inside, 1);
        sleepMs(5);
        --inside;
        done = true;
    };
    std::thread w1(writer, std::ref(done1));
    std::thread w2(writer, std::ref(done2));
    sleepMs(30);
    EXPECT_FALSE(done1.load() || done2.load());
    lock.unlock();
    w1.join();
    w2.join();
    EXPECT_TRUE(done1 && done2);
}

// Many threads mixing both kinds: an exclusive holder is always alone.
TEST(SharedLock, ExclusiveHolderIsAloneUnderLoad) {
    SharedLock lock;
    std::atomic<int> readers{0};
    std::atomic<int> writers{0};
    std::atomic<bool> broken{false};
    int guarded = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 400; ++i) {
                // About a third of the rounds write, and adding t shifts the threads against each
                // other so that readers and writers mix.
                if ((i + t) % 3 == 0) {
                    SharedLock::Exclusive hold(lock);
                    if (++writers != 1 || readers.load() != 0) broken = true;
                    // A plain int on purpose: only the lock protects it, so overlapping writers
                    // could lose a step and the total would fall short.
                    ++guarded;
                    --writers;
                } else {
                    SharedLock::Shared hold(lock);
                    ++readers;
                    if (writers.load() != 0) broken = true;
                    // volatile keeps the compiler from dropping this read, which must happen while
                    // the shared lock is held.
                    volatile int seen = guarded;
                    (void)seen;
                    --readers;
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(broken.load());
    // Counts the writing rounds by the same rule: 134 or 133 for each thread, 1067 in all.
    int expected = 0;
    for (int t = 0; t < 8; ++t)
        for (int i = 0; i < 400; ++i) expected += (i + t) % 3 == 0;
    EXPECT_EQ(guarded, expected);
}

} // namespace
} // namespace tarvo
