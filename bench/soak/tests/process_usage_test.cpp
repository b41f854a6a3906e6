// The soak's samples against the process's own /proc entries.
#include <fcntl.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "soak/process_usage.h"

namespace tarvo::soak {
namespace {

// Samples around an open and a close, then checks the count in a second way, by asking the kernel
// about each number.
TEST(ProcessUsage, CountsEachDescriptorOpenedAndClosed) {
    const ProcessUsage before = sampleProcessUsage();
    const int opened = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(opened, 0);
    const ProcessUsage during = sampleProcessUsage();
    ::close(opened);
    const ProcessUsage after = sampleProcessUsage();
    EXPECT_EQ(during.descriptors, before.descriptors + 1);
    EXPECT_EQ(after.descriptors, before.descriptors);
    // The count leaves out the descriptor it reads /proc/self/fd through.
    std::vector<int> listed;
    // F_GETFD fails for a number that is not open. The check covers 0 to 1023, so it relies on no
    // descriptor being higher.
    for (int fd = 0; fd < 1024; ++fd)
        if (::fcntl(fd, F_GETFD) != -1) listed.push_back(fd);
    EXPECT_EQ(static_cast<int>(listed.size()), before.descriptors);
}

TEST(ProcessUsage, CountsAThreadWhileItRuns) {
    const ProcessUsage before = sampleProcessUsage();
    std::mutex mutex;
    std::condition_variable changed;
    bool sampled = false;
    // The thread cannot finish before sampled is set, so it is sure to exist at the sample. The
    // predicate also covers a notify that comes before the thread waits.
    std::thread extra([&] {
        std::unique_lock hold(mutex);
        changed.wait(hold, [&] { return sampled; });
    });
    const ProcessUsage during = sampleProcessUsage();
    {
        std::lock_guard hold(mutex);
        sampled = true;
    }
    changed.notify_all();
    // The thread has to be joined before the last sample, which expects the old count again.
    extra.join();
    EXPECT_EQ(during.threads, before.threads + 1);
    EXPECT_EQ(sampleProcessUsage().threads, before.threads);
}

TEST(ProcessUsage, ResidentMemoryIsReadAndFollowsTouchedPages) {
    const ProcessUsage before = sampleProcessUsage();
    ASSERT_GT(before.residentKb, 0);
    constexpr size_t kTouchedBytes = 16 * 1024 * 1024;
    std::vector<char> block(kTouchedBytes, 1); // every page written
    const ProcessUsage during = sampleProcessUsage();
    // Half of the 16384 kB written is enough, so 8192 kB: part of the block may land on pages that
    // were resident already.
    EXPECT_GE(during.residentKb - before.residentKb, static_cast<long>(kTouchedBytes / 1024 / 2)) << block[0];
}

} // namespace
} // namespace tarvo::soak
