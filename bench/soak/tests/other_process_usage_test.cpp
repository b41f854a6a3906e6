// The soak's samples of another process: a child that opens a descriptor,
// starts a thread or touches memory when told, and is sampled from here.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "soak/process_usage.h"

namespace tarvo::soak {
namespace {

constexpr char kOpenDescriptor = 'o';
constexpr char kStartThread = 't';
constexpr char kTouchMemory = 'm';
constexpr char kCountOwn = 'c';
constexpr char kQuit = 'q';
constexpr char kDone = 'd';
constexpr size_t kTouchedBytes = 16 * 1024 * 1024;

// The child's side: does what each command byte says and answers kDone.
[[noreturn]] void obey(int commands, int answers) {
    // Keeps the touched block allocated after the answer, so its pages are still there when the
    // parent takes its sample.
    std::vector<char>* held = nullptr;
    char command = 0;
    // Ready: the ends of the pipes that are the parent's are closed.
    if (::write(answers, &kDone, 1) != 1) ::_exit(1);
    // The read also ends the loop when the parent's end of the pipe closes, so the child does not
    // outlive a parent that dies without sending kQuit.
    while (::read(commands, &command, 1) == 1 && command != kQuit) {
        if (command == kOpenDescriptor) {
            (void)::open("/dev/null", O_RDONLY);
        } else if (command == kStartThread) {
            // The thread sleeps until the process exits and needs no join, so it stays countable
            // for the rest of the test.
            std::thread([] { ::pause(); }).detach();
        } else if (command == kTouchMemory) {
            held = new std::vector<char>(kTouchedBytes, 1); // every page written
        } else if (command == kCountOwn) {
            // This command answers with the bytes of an int and then kDone. tell() reads a single
            // byte and so does not fit it; the test reads both parts itself.
            const int own = sampleProcessUsage().descriptors;
            if (::write(answers, &own, sizeof own) != sizeof own) break;
        }
        if (::write(answers, &kDone, 1) != 1) break;
    }
    delete held;
    ::_exit(0);
}

// Forks a child for each test and talks to it over two pipes, one for commands and one for
// answers. The child does nothing between commands, so its figures hold still while the parent
// samples them.
class ChildProcess : public ::testing::Test {
protected:
    void SetUp() override {
        int toChild[2];
        int fromChild[2];
        ASSERT_EQ(::pipe(toChild), 0);
        ASSERT_EQ(::pipe(fromChild), 0);
        pid_ = ::fork();
        ASSERT_GE(pid_, 0);
        if (pid_ == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            // obey() does not return, so the child cannot run on into the test program's remaining
            // code.
            obey(toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        commands_ = toChild[1];
        answers_ = fromChild[0];
        char ready = 0;
        // Waits for the child's first byte. A sample taken earlier could still count the parent's
        // pipe ends, which the child inherits and then closes.
        ASSERT_EQ(::read(answers_, &ready, 1), 1);
    }
    void TearDown() override {
        // A test that has already called end() leaves pid_ at -1, and the child is not waited for
        // twice.
        if (pid_ > 0) end();
        ::close(commands_);
        ::close(answers_);
    }
    // Sends a command and waits until the child has carried it out.
    bool tell(char command) {
        char answer = 0;
        // If the child has gone, the read returns 0 instead of blocking, because the parent closed
        // its own copy of the writing end.
        return ::write(commands_, &command, 1) == 1 && ::read(answers_, &answer, 1) == 1 && answer == kDone;
    }
    void end() {
        (void)::write(commands_, &kQuit, 1);
        ::waitpid(pid_, nullptr, 0);
        // waitpid has reaped the child by now, so its number no longer belongs to it and must not
        // be used again.
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int commands_ = -1;
    int answers_ = -1;
};

// One child goes through all the cases and keeps what it gained, so each case compares with a
// fresh sample and not with the first one.
TEST_F(ChildProcess, EachFigureFollowsWhatTheChildDoes) {
    struct Case {
        char command;
        int moreThreads;
        int moreDescriptors;
        // For the touched 16 MiB this is half of 16384 kB, so 8192 kB, which leaves room for pages
        // that were resident before.
        long leastMoreKb;
    };
    const Case cases[] = {
        {kOpenDescriptor, 0, 1, 0},
        {kStartThread, 1, 0, 0},
        {kTouchMemory, 0, 0, static_cast<long>(kTouchedBytes / 1024 / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ProcessUsage before = sampleProcessUsage(pid_);
        ASSERT_TRUE(tell(c.command));
        const ProcessUsage after = sampleProcessUsage(pid_);
        EXPECT_EQ(after.threads, before.threads + c.moreThreads);
        EXPECT_EQ(after.descriptors, before.descriptors + c.moreDescriptors);
        EXPECT_GT(before.residentKb, 0);
        EXPECT_GE(after.residentKb - before.residentKb, c.leastMoreKb);
    }
}

TEST_F(ChildProcess, CountsTheDescriptorsTheChildCountsItself) {
    // Without this descriptor both processes would hold the inherited ones plus two pipe ends, and
    // a count of the wrong process would still match.
    const int extra = ::open("/dev/null", O_RDONLY | O_CLOEXEC); // this process's, not the child's
    ASSERT_GE(extra, 0);
    const ProcessUsage seen = sampleProcessUsage(pid_);
    int own = -1;
    char answer = 0;
    ASSERT_EQ(::write(commands_, &kCountOwn, 1), 1);
    ASSERT_EQ(::read(answers_, &own, sizeof own), static_cast<ssize_t>(sizeof own));
    ASSERT_EQ(::read(answers_, &answer, 1), 1);
    ::close(extra);
    EXPECT_EQ(seen.descriptors, own);
    // fork copies only the calling thread, so the child starts with one.
    EXPECT_EQ(seen.threads, 1);
}

TEST_F(ChildProcess, AnEndedProcessGivesNoFigures) {
    // Copied first, since end() resets pid_.
    const pid_t ended = pid_;
    end();
    const ProcessUsage gone = sampleProcessUsage(ended);
    EXPECT_EQ(gone.threads, -1);
    EXPECT_EQ(gone.descriptors, -1);
    EXPECT_EQ(gone.residentKb, -1);
}

} // namespace
} // namespace tarvo::soak
