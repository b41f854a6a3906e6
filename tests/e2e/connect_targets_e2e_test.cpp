// Reaching the simulated unit by name, and stopping an attempt at a peer that
// never answers so that the next one reaches the unit.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "link/link.h"
#include "link/result_codes.h"
#include "platform/tick_clock.h"
#include "support/sim_process.h"
#include "support/silent_peer.h"

namespace tarvo {
namespace {

using testing::SilentPeer;
using testing::SimProcess;

// SimProcess is given no password here, so this must match the one the simulator takes by default.
constexpr const char* kSimPassword = "tarvo";

class ConnectTargets : public ::testing::Test {
protected:
    // If this fails, GoogleTest skips the test body but still runs TearDown.
    void SetUp() override { ASSERT_EQ(link.startThread(), 0); }
    void TearDown() override { link.stopThread(); }
    Link link;
};

TEST_F(ConnectTargets, ReachesTheUnitByHostName) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    // The target is spelled out instead of taken from unit.target(), so that the connect has to
    // resolve a host name.
    ASSERT_EQ(link.connect("tcp://localhost:" + std::to_string(unit.port())), 0);
    ASSERT_EQ(link.login(kSimPassword), 0);
    EXPECT_EQ(link.unitStyle(), "FM7.5");
    EXPECT_EQ(link.logout(), 0);
    EXPECT_EQ(link.disconnect(), 0);
}

TEST_F(ConnectTargets, ACancelledAttemptLeavesTheLinkReadyForTheUnit) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    SilentPeer peer;
    // connect blocks until the attempt ends, so it runs on its own thread and leaves this one free
    // to cancel.
    auto attempt = std::async(std::launch::async, [&] { return link.connect(peer.target()); });
    while (!peer.heard()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The peer has heard the client by now, so the cancel meets an attempt under way.
    link.cancelAttempt();
    EXPECT_EQ(attempt.get(), result::Cancelled) << "ended by the cancel, not by the handshake's limit";
    EXPECT_EQ(link.state(), LinkState::Disconnected);

    // The same Link and its running thread are used again, so a cancel that lingered would fail
    // this connect.
    ASSERT_EQ(link.connect(unit.target()), 0);
    ASSERT_EQ(link.login(kSimPassword), 0);
    EXPECT_EQ(link.logout(), 0);
    EXPECT_EQ(link.disconnect(), 0);
}

} // namespace
} // namespace tarvo
