#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "link/link.h"
#include "link/support/link_fixture.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using test::LinkFixture;

// The ids of this process's threads.
std::set<std::string> threadIds() {
    std::set<std::string> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(entry.path().filename().string());
    return ids;
}

// How often a thread of this process has gone to sleep of its own accord
// (each wait that ended is one); -1 when it cannot be read.
long voluntarySwitchesOf(const std::string& threadId) {
    std::ifstream status("/proc/self/task/" + threadId + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

TEST(LinkThread, StartsAndStopsOnceEach) {
    Link link;
    EXPECT_EQ(link.state(), LinkState::Stopped);
    EXPECT_EQ(link.stopThread(), result::ThreadState);
    EXPECT_EQ(link.request(command::Logout), result::ThreadNotRunning);
    ASSERT_EQ(link.startThread(), 0);
    EXPECT_EQ(link.state(), LinkState::Disconnected);
    EXPECT_EQ(link.startThread(), result::ThreadState);
    EXPECT_EQ(link.stopThread(), 0);
    EXPECT_EQ(link.state(), LinkState::Stopped);
    EXPECT_EQ(link.stopThread(), result::ThreadState);
    EXPECT_EQ(link.request(command::Connect), result::ThreadNotRunning);
    // A stopped link can be started again.
    EXPECT_EQ(link.startThread(), 0);
    EXPECT_EQ(link.request(command::Logout), result::Refused);
}

TEST(LinkThread, SleepsWhileNothingIsAskedOfIt) {
    // A sanitizer may start a thread of its own with the process's second
    // one: that has happened before the count.
    std::thread([] {}).join();
    const std::set<std::string> before = threadIds();
    Link link;
    ASSERT_EQ(link.startThread(), 0);
    std::set<std::string> started;
    for (const std::string& id : threadIds())
        if (!before.count(id)) started.insert(id);
    ASSERT_EQ(started.size(), 1u) << "the link's own thread, and no other";
    const std::string linkThread = *started.begin();
    const long first = voluntarySwitchesOf(linkThread);
    ASSERT_GE(first, 0);
    platform::sleepMs(600);
    // A thread that woke now and then to look at its state would have gone
    // back to sleep several times by now (one more is a spurious wake).
    EXPECT_LE(voluntarySwitchesOf(linkThread) - first, 1) << "the idle link thread woke";
    // Asleep, not stuck: a request and the stop are taken at once.
    EXPECT_EQ(link.request(command::Logout), result::Refused);
    EXPECT_EQ(link.stopThread(), 0);
}

TEST_F(LinkFixture, RequestWhileDisconnectedIsRefusedAtOnceAndConnectStillRuns) {
    for (int32_t id : {command::Logout, command::Login, command::FetchValue, command::SetTrigger}) {
        const int64_t start = platform::tickMs();
        EXPECT_EQ(link.request(id), result::Refused) << id;
        // The short limit shows that the refusal does not wait for any reply or time-out.
        EXPECT_LT(platform::tickMs() - start, 200);
    }
    connect();
    EXPECT_EQ(link.state(), LinkState::Connected);
    EXPECT_EQ(link.transportKind(), Transport::Tcp);
    EXPECT_EQ(unit.count("echo"), 1u);
}

TEST_F(LinkFixture, CommandsWithoutAHandlerCompleteWithInvalidArgument) {
    // Before connecting, these ids already give UnknownCommand and not Refused, so the id is
    // judged ahead of the connection state.
    for (int32_t id : {20, 24, -1, 1000}) EXPECT_EQ(link.request(id), result::UnknownCommand) << id;
    connect();
    for (int32_t id : {20, 24, -1, 1000}) EXPECT_EQ(link.request(id), result::UnknownCommand) << id;
    EXPECT_TRUE(link.isConnected());
}

TEST_F(LinkFixture, ConnectTwiceAndDisconnectTwice) {
    connect();
    // The failed second connect must leave the existing connection untouched, as the next check
    // shows.
    EXPECT_EQ(link.connect(unit.target()), result::AlreadyConnected);
    EXPECT_TRUE(link.isConnected());
    EXPECT_EQ(link.disconnect(), 0);
    EXPECT_EQ(link.state(), LinkState::Disconnected);
    EXPECT_EQ(link.transportKind(), 0);
    EXPECT_EQ(link.disconnect(), result::NotConnected);
    EXPECT_EQ(link.request(command::Disconnect), result::Refused);
    connect(); // and again
}

TEST_F(LinkFixture, StoppingAConnectedLinkDisconnectsFirst) {
    connect();
    EXPECT_EQ(link.stopThread(), 0);
    EXPECT_EQ(link.state(), LinkState::Stopped);
    EXPECT_EQ(link.transportKind(), 0);
    EXPECT_EQ(link.request(command::Logout), result::ThreadNotRunning);
}

TEST_F(LinkFixture, RequestGuardIsAskedBeforeEveryRequest) {
    int asked = 0;
    link.setRequestGuard([&] {
        ++asked;
        return true;
    });
    EXPECT_EQ(link.request(command::Logout), result::Refused);
#ifndef NDEBUG
    // The guard's call count is checked only in debug builds; the refusal above holds in every
    // build.
    EXPECT_EQ(asked, 1);
#endif
}

#if !defined(NDEBUG) && !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
TEST(LinkThreadDeathTest, ARequestInsideAWaitIsCaughtInDebugBuilds) {
    // The threadsafe style runs the test program anew for the child instead of continuing from a
    // bare fork, which matters because the statement starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Link link;
            link.setRequestGuard([] { return false; });
            link.startThread();
            link.request(command::Logout);
        },
        "inside a wait");
}
#endif

} // namespace
} // namespace tarvo
