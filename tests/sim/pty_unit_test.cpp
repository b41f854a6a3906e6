// The real program on a pseudo-terminal: speed matching and the modem dialogue.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/sim_process.h"

namespace tarvo::sim::testing {
namespace {

using tarvo::testing::SimProcess;

// The process id keeps test programs that run at the same time apart, and the name keeps the tests
// of one program apart. Process 4242 and "tty-modem" give /tmp/tarvo-sim-4242-tty-modem.
std::string linkPath(const char* name) {
    return std::string("/tmp/tarvo-sim-") + std::to_string(getpid()) + "-" + name;
}

// The client's end of the line, opened the way a serial transport opens a port.
class SerialEnd {
public:
    // O_NOCTTY keeps the terminal from becoming the test program's controlling terminal, and
    // O_NONBLOCK keeps a read without data from hanging the test. A failed open leaves a negative
    // fd_, which open_() reports.
    explicit SerialEnd(const std::string& path) { fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); }
    ~SerialEnd() {
        if (fd_ >= 0) close(fd_);
    }
    bool open_() const { return fd_ >= 0; }
    // Besides the speed, this drops unread bytes in the terminal and everything in received_, so
    // later searches can match only text that arrives afterwards. Tests also call it with an
    // unchanged speed for that effect.
    void setSpeed(speed_t speed) {
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
        tcsetattr(fd_, TCSANOW, &t);
        tcflush(fd_, TCIOFLUSH);
        received_.clear();
    }
    void send(const std::string& s) { (void)!write(fd_, s.data(), s.size()); }
    // Nothing is consumed: received_ grows from call to call, and a text that has already arrived
    // matches at once, even with a timeout of 0. Polling in 10 ms slices lets the deadline be
    // checked while the line is quiet.
    std::string readUntil(const std::string& needle, int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (received_.find(needle) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            char buf[1024];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0) received_.append(buf, static_cast<std::size_t>(n));
        }
        return received_;
    }
    // An expected text returns as soon as it arrives, while an expected silence costs the full
    // timeout.
    bool sees(const std::string& needle, int timeoutMs) {
        return readUntil(needle, timeoutMs).find(needle) != std::string::npos;
    }

private:
    int fd_ = -1;
    std::string received_;
};

// Tests look for "echo." with the dot, because the bare word can also be the unit echoing the
// command back.
const char kSpeedProbe[] = "\r\necho\r\n\r\n\r\necho\r\n\r\n\r\n\r\n";

// The program started on a pseudo-terminal of its own (the link at a path
// named after the test) and the client's end of that line.
struct UnitOnPty {
    UnitOnPty(const char* name, const std::vector<std::string>& more)
        : path(linkPath(name)), sim(SimProcess::AsGiven{}, argsFor(path, more)), port(path) {}
    static std::vector<std::string> argsFor(const std::string& path, const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--pty", path};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // The declaration order matters: path is built first because sim and port are both initialised
    // from it, and sim starts before port opens the link. Destruction runs backwards, so the port
    // closes before sim goes.
    std::string path;
    SimProcess sim;
    SerialEnd port;
};

// A macro, because a failed ASSERT_TRUE only returns from the function it stands in; inside a
// helper function the test itself would carry on.
#define REQUIRE_LINE(unit)                                                                                             \
    ASSERT_TRUE((unit).sim.started());                                                                                 \
    ASSERT_TRUE((unit).port.open_())

struct SpeedCase {
    const char* name;
    std::vector<std::string> args;
    speed_t silentAt;  // a speed the unit does not take
    speed_t answersAt; // the unit's own
};

class LineSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(LineSpeed, TheUnitAnswersOnlyAtItsOwnSpeed) {
    const SpeedCase& c = GetParam();
    UnitOnPty unit(c.name, c.args);
    REQUIRE_LINE(unit);
    EXPECT_EQ(unit.sim.firstLine().rfind("pty " + unit.path + " -> ", 0), 0u) << unit.sim.firstLine();
    SerialEnd& port = unit.port;

    // A pseudo-terminal carries bytes whatever speeds are set, so silence here means that the unit
    // itself compares the speeds.
    port.setSpeed(c.silentAt);
    port.send(kSpeedProbe);
    EXPECT_FALSE(port.sees("echo.", 150));

    port.setSpeed(c.answersAt);
    port.send(kSpeedProbe);
    EXPECT_TRUE(port.sees("echo.", 1000));

    port.send("echo off\r\nlogin tarvo\r\n");
    EXPECT_TRUE(port.sees("Logged on to level 2", 1000));
    EXPECT_EQ(unit.sim.stop(SIGTERM, 3000), 0);
    EXPECT_NE(access(unit.path.c_str(), F_OK), 0) << "the link is removed at the end";
}

// The second case is silent at 9600, the speed that answers by default, so --baud has to replace
// the default and not add to it. Each name also becomes part of the link path.
INSTANTIATE_TEST_SUITE_P(Speeds, LineSpeed,
                         ::testing::Values(SpeedCase{"Default", {}, B19200, B9600},
                                           SpeedCase{"Configured57600", {"--baud", "57600"}, B9600, B57600}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST(PtyUnit, ModemDialsHangsUpAndDialsAgain) {
    UnitOnPty unit("tty-modem", {"--modem", "--dial-ms", "50"});
    REQUIRE_LINE(unit);
    SerialEnd& port = unit.port;
    port.setSpeed(B19200);
    port.send("at&f\r\n\r\n\r\n\r\n");
    EXPECT_TRUE(port.sees("OK\r\n", 1000));
    port.send("echo\r\n");
    EXPECT_FALSE(port.sees("echo.", 150)) << "the unit is not reached before the carrier is up";
    port.send("atdt555\r\n\r\n\r\n\r\n");
    EXPECT_TRUE(port.sees("CONNECT", 1000));
    port.send("echo\r\n");
    EXPECT_TRUE(port.sees("echo.", 1000));
    port.setSpeed(B19200); // forget what came so far
    port.send("ath\r\n");
    EXPECT_TRUE(port.sees("OK", 1000));
    port.send("echo\r\n");
    EXPECT_FALSE(port.sees("echo.", 150));
    // The buffer was cleared before the hang-up, so this CONNECT can only come from the second
    // dial.
    port.send("atdt555\r\n");
    EXPECT_TRUE(port.sees("CONNECT", 1000));
}

TEST(PtyUnit, DropFaultLosesTheModemCarrier) {
    UnitOnPty unit("tty-modem-drop", {"--modem", "--dial-ms", "20", "--drop-on", "syssave"});
    REQUIRE_LINE(unit);
    SerialEnd& port = unit.port;
    port.setSpeed(B19200);
    port.send("at&f\r\natdt1\r\n");
    ASSERT_TRUE(port.sees("CONNECT", 1000));
    port.send("fplogin tarvo\r\nsyssave\r\n");
    EXPECT_TRUE(port.sees("NO CARRIER", 1000));
    // With a timeout of 0 this just returns what has been collected. A completed syssave would
    // have answered "Work: Done!", so its absence shows that the carrier went before the reply.
    EXPECT_EQ(port.readUntil("NO CARRIER", 0).find("Work: Done!"), std::string::npos);
}

class ModemFailures : public ::testing::TestWithParam<const char*> {};

TEST_P(ModemFailures, DialEndsWithTheConfiguredResult) {
    UnitOnPty unit("tty-modem-fail", {"--modem", "--dial-ms", "20", "--dial-result", GetParam()});
    REQUIRE_LINE(unit);
    SerialEnd& port = unit.port;
    port.setSpeed(B19200);
    port.send("at&f\r\n");
    // Waiting for OK makes sure the modem has handled the reset before the dial command is sent.
    ASSERT_TRUE(port.sees("OK", 1000));
    port.send("atdt555\r\n");
    EXPECT_TRUE(port.sees(std::string(GetParam()) + "\r\n", 1000));
    port.send("echo\r\n");
    EXPECT_FALSE(port.sees("echo.", 150));
}

INSTANTIATE_TEST_SUITE_P(Results, ModemFailures, ::testing::Values("NO CARRIER", "NO DIALTONE", "BUSY", "ERROR"));

} // namespace
} // namespace tarvo::sim::testing
