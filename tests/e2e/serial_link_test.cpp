// The client's link against the simulated unit on a pseudo-terminal, through
// the real serial transport: the speed search on a direct cable, and a modem.
#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "link/link.h"
#include "link/result_codes.h"
#include "link/security_listener.h"
#include "link/transport/transport_factory.h"
#include "platform/main_thread_event_queue.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::SimProcess;

class LevelRecorder : public SecurityListener {
public:
    void setSecurity(int level, const std::array<bool, 6>&) override {
        std::lock_guard hold(mutex_);
        levels_.push_back(level);
    }
    std::vector<int> levels() {
        std::lock_guard hold(mutex_);
        return levels_;
    }

private:
    std::mutex mutex_;
    std::vector<int> levels_;
};

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A link whose COM 1 is the simulated unit's pseudo-terminal.
class SerialLinkAgainstSim : public ::testing::Test {
public:
    void startLink(const SimProcess& unit) {
        const std::string device = unit.ptyPath();
        link_.setEventSink(&events_);
        link_.setSecurityListener(&levels_);
        link_.setTransportFactory([device](int32_t kind, const std::string& address) {
            return makeTransport(kind, address, [device](int port) { return port == 1 ? device : std::string(); });
        });
        ASSERT_EQ(link_.startThread(), 0);
    }
    void TearDown() override { link_.stopThread(); }

    int64_t timedConnect(const std::string& target, int32_t& code) {
        const auto start = std::chrono::steady_clock::now();
        code = link_.connect(target);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }

    platform::MainThreadEventQueue events_;
    LevelRecorder levels_;
    Link link_;
};

// The speeds the link tries in turn on a direct cable.
const std::array<std::string, 3> kSearchOrder = {"19200", "9600", "57600"};
// A round is 150 ms as the link counts it, in whole milliseconds from a
// truncated start, and this test's own timer truncates too: two rounds can
// read as 299 ms.
constexpr int64_t kRoundMs = 150;
constexpr int64_t kClockGrainMs = 2;

// A unit on a direct cable at baud, found after `tries` 150 ms rounds at the
// speeds tried before it, logs in and out. The unit grants level 2; a serial
// session works at level 3 whatever it grants.
void searchAndLogIn(SerialLinkAgainstSim& test, const std::string& baud, int tries) {
    SimProcess unit(SimProcess::OnPty{}, {"--baud", baud, "--level", "2", "--meter-ms", "200"});
    ASSERT_TRUE(unit.started());
    test.startLink(unit);
    Link& link = test.link_;

    int32_t code = -99;
    const int64_t took = test.timedConnect("com1:", code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(link.transportKind(), Transport::Serial);
    EXPECT_GE(took, kRoundMs * tries - kClockGrainMs) << "the speeds before it are tried first";
    const auto speeds = unit.eventDetails("line speed");
    ASSERT_FALSE(speeds.empty());
    EXPECT_EQ(speeds.back(), baud + " (matches)");
    for (int i = 0; i < tries; ++i) {
        EXPECT_TRUE(contains(speeds, kSearchOrder[i] + " (unit expects " + baud + ")")) << kSearchOrder[i];
    }

    ASSERT_EQ(link.login("tarvo"), 0);
    ASSERT_FALSE(test.levels_.levels().empty());
    EXPECT_EQ(test.levels_.levels().back(), 3);
    EXPECT_EQ(link.unitStyle(), "FM7.5");

    EXPECT_EQ(link.logout(), 0);
    EXPECT_EQ(link.disconnect(), 0);
    const auto lines = unit.receivedLines();
    EXPECT_TRUE(contains(lines, "logout"));
    EXPECT_FALSE(contains(lines, "ath")) << "no modem, no hang-up";
}

TEST_F(SerialLinkAgainstSim, AUnitAt9600IsFoundOnTheSecondTryAndLogsIn) { searchAndLogIn(*this, "9600", 1); }

TEST_F(SerialLinkAgainstSim, AUnitAt57600IsFoundOnTheThirdTryAndLogsIn) { searchAndLogIn(*this, "57600", 2); }

TEST_F(SerialLinkAgainstSim, AUnitAt19200IsFoundAtOnce) { searchAndLogIn(*this, "19200", 0); }

TEST_F(SerialLinkAgainstSim, AModemDialsTheUnitAndTheSessionLogsIn) {
    SimProcess unit(SimProcess::OnPty{}, {"--modem", "--dial-ms", "50", "--meter-ms", "200"});
    ASSERT_TRUE(unit.started());
    startLink(unit);

    ASSERT_EQ(link_.connect("555@com1:"), 0);
    EXPECT_EQ(link_.transportKind(), Transport::Serial);
    ASSERT_EQ(link_.login("tarvo"), 0);
    ASSERT_FALSE(levels_.levels().empty());
    EXPECT_EQ(levels_.levels().back(), 3) << "serial sessions work at level 3";
    EXPECT_EQ(link_.unitStyle(), "FM7.5");
    EXPECT_EQ(link_.logout(), 0);
    EXPECT_EQ(link_.disconnect(), 0);

    const auto lines = unit.receivedLines();
    const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line); };
    ASSERT_NE(at("at&f"), lines.end());
    ASSERT_NE(at("atdt555"), lines.end());
    EXPECT_LT(at("at&f"), at("atdt555"));
    EXPECT_TRUE(contains(lines, "logout"));
}

TEST_F(SerialLinkAgainstSim, NoDialtoneFailsTheConnectAndHangsUp) {
    SimProcess unit(SimProcess::OnPty{}, {"--modem", "--dial-result", "NO DIALTONE", "--dial-ms", "50"});
    ASSERT_TRUE(unit.started());
    startLink(unit);

    EXPECT_EQ(link_.connect("555@com1:"), result::NoDialtone);
    EXPECT_EQ(link_.state(), LinkState::Disconnected);
    EXPECT_EQ(link_.transportKind(), 0);
    // The simulator may write its transcript a moment after the port closed.
    std::vector<std::string> lines;
    for (int i = 0; i < 100 && !contains(lines, "ath"); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = unit.receivedLines();
    }
    EXPECT_TRUE(contains(lines, "atdt555"));
    EXPECT_TRUE(contains(lines, "ath")) << "the modem is told to hang up before the port closes";
    EXPECT_TRUE(levels_.levels().empty());
}

// A modem that takes a minute to connect: Cancel ends the dialling at once,
// and the modem is told to hang up before the port closes.
TEST_F(SerialLinkAgainstSim, ACancelEndsTheDiallingAndHangsUp) {
    SimProcess unit(SimProcess::OnPty{}, {"--modem", "--dial-ms", "60000"});
    ASSERT_TRUE(unit.started());
    startLink(unit);

    auto dialling = std::async(std::launch::async, [&] { return link_.connect("555@com1:"); });
    bool dialled = false;
    for (int i = 0; i < 500 && !dialled; ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        dialled = contains(unit.receivedLines(), "atdt555");
    }
    ASSERT_TRUE(dialled);
    link_.cancelAttempt();
    EXPECT_EQ(dialling.get(), result::Cancelled) << "ended by the cancel, not by the dial's limit";
    EXPECT_EQ(link_.state(), LinkState::Disconnected);
    std::vector<std::string> lines;
    for (int i = 0; i < 100 && !contains(lines, "ath"); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        lines = unit.receivedLines();
    }
    EXPECT_TRUE(contains(lines, "ath"));
}

TEST_F(SerialLinkAgainstSim, APortWithoutADeviceIsRefused) {
    SimProcess unit(SimProcess::OnPty{});
    ASSERT_TRUE(unit.started());
    startLink(unit);
    EXPECT_EQ(link_.connect("com2:"), result::Refused);
    EXPECT_EQ(link_.connect("com0:"), result::Refused);
    EXPECT_EQ(link_.state(), LinkState::Disconnected);
    EXPECT_TRUE(unit.receivedLines().empty());
}

// At 9600 baud the meter reports fill the line (30 a second do not fit in 960
// bytes a second): the unit's answer to "passwd" comes behind the records it
// has already queued, and each change is still reported as the unit gave it.
TEST_F(SerialLinkAgainstSim, APasswordChangeAt9600WithMetersOnGetsTheUnitsAnswer) {
    SimProcess unit(SimProcess::OnPty{}, {"--baud", "9600"});
    ASSERT_TRUE(unit.started());
    startLink(unit);
    ASSERT_EQ(link_.connect("com1:"), 0);
    ASSERT_EQ(link_.login("tarvo"), 0);
    const std::array<std::string, 4> passwords = {"tarvo", "fresh1", "fresh2", "fresh3"};
    for (size_t i = 1; i < passwords.size(); ++i) {
        // Let the reports fill the line again before each change.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_EQ(link_.changePassword(passwords[i - 1], passwords[i], passwords[i]), result::Ok) << i;
    }
    EXPECT_EQ(link_.changePassword("wrong", "other", "other"), result::OldPasswordWrong);
    EXPECT_EQ(link_.changePassword(passwords.back(), "a1", "b2"), result::NewPasswordsDiffer);
    EXPECT_EQ(link_.logout(), 0);
    EXPECT_EQ(link_.disconnect(), 0);
    ASSERT_EQ(link_.connect("com1:"), 0);
    EXPECT_EQ(link_.login(passwords.back()), 0) << "the unit takes the last new password";
}

} // namespace
} // namespace tarvo
