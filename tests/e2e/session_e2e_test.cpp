// The client's link against the simulated unit over loopback TCP: the two
// sides share no protocol code, so each checks the other.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "link/link.h"
#include "link/link_timing.h"
#include "link/result_codes.h"
#include "platform/main_thread_event_queue.h"
#include "support/poll_until.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::pollUntil;
using testing::SimProcess;

class LinkAgainstSim : public ::testing::Test {
protected:
    void SetUp() override {
        link_.setEventSink(&events_);
        ASSERT_EQ(link_.startThread(), 0);
    }
    void TearDown() override { link_.stopThread(); }

    bool sawEvent(int32_t id) {
        while (auto e = events_.take()) {
            if (e->id == id) return true;
        }
        return false;
    }

    platform::MainThreadEventQueue events_;
    Link link_;
};

TEST_F(LinkAgainstSim, ConnectLoginReportsAndLogoutOverTcp) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(link_.connect(unit.target()), 0);
    ASSERT_EQ(link_.login("tarvo"), 0);
    EXPECT_EQ(link_.unitStyle(), "FM7.5");
    EXPECT_TRUE(pollUntil([&] { return sawEvent(1027); }));

    // The unit's reports arrive: the preset list and moving meters.
    // The number of the preset on air once the list is known.
    EXPECT_TRUE(pollUntil([&] { return link_.presetEntry(0, nullptr, nullptr) > 0; }));
    std::string name;
    link_.presetEntry(0, &name, nullptr);
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(pollUntil([&] { return link_.meter(0) >= 0 && link_.meter(0) <= 255; }));

    // A parameter change reaches the unit as "para <number> <value + 1>".
    ASSERT_EQ(link_.setValue(0, 12, 0), 0);
    EXPECT_TRUE(pollUntil([&] {
        auto lines = unit.receivedLines();
        return std::find(lines.begin(), lines.end(), "para 12 1") != lines.end();
    }));

    EXPECT_EQ(link_.logout(), 0);
    EXPECT_EQ(link_.disconnect(), 0);
    auto lines = unit.receivedLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "logout"), 3);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "fplogin ***"), lines.end())
        << "the simulated unit writes logins without their password";
}

TEST_F(LinkAgainstSim, WrongPasswordAndOtherStyleAreRefused) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(link_.connect(unit.target()), 0);
    EXPECT_EQ(link_.login("not-the-password"), result::WrongPassword);
    link_.disconnect();

    SimProcess otherStyle({"--style", "XX9.9"});
    ASSERT_TRUE(otherStyle.started());
    ASSERT_EQ(link_.connect(otherStyle.target()), 0);
    EXPECT_EQ(link_.login("tarvo"), result::UnsupportedStyle);
    link_.logout();
    link_.disconnect();
}

// The unit closes the connection at a step of the login: the login says the
// link is lost as soon as the reader finds it closed, without waiting out its
// 7 s limits, and names no style.
TEST_F(LinkAgainstSim, UnitClosingDuringLoginIsALostLink) {
    for (const char* step : {"fplogin", "versioninfo"}) {
        SimProcess unit({"--drop-on", step});
        ASSERT_TRUE(unit.started());
        ASSERT_EQ(link_.connect(unit.target()), 0) << step;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(link_.login("tarvo"), result::LinkLost) << step;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(link_timing::kLoginLimit))
            << step << ": the login waited out its limit";
        EXPECT_EQ(link_.unitStyle(), "") << step;
        EXPECT_EQ(link_.disconnect(), 0) << step;
    }
}

// A unit that closes the connection while the client logs out (it reboots,
// say) is not waited for.
TEST_F(LinkAgainstSim, LogoutEndsOnceTheUnitHasClosedTheConnection) {
    SimProcess unit({"--drop-on", "logout"});
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(link_.connect(unit.target()), 0);
    ASSERT_EQ(link_.login("tarvo"), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link_.logout(), result::LinkLost);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(link_timing::kLogoutEcho))
        << "the logout waited out its limit";
    EXPECT_EQ(link_.disconnect(), 0);
}

TEST_F(LinkAgainstSim, SecondTcpUserIsToldTheUnitIsBusy) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(link_.connect(unit.target()), 0);
    ASSERT_EQ(link_.login("tarvo"), 0);

    Link second;
    platform::MainThreadEventQueue otherEvents;
    second.setEventSink(&otherEvents);
    ASSERT_EQ(second.startThread(), 0);
    EXPECT_EQ(second.connect(unit.target()), result::UnitBusy);
    EXPECT_EQ(second.state(), LinkState::Disconnected);
    second.stopThread();

    link_.logout();
    link_.disconnect();
}

} // namespace
} // namespace tarvo
