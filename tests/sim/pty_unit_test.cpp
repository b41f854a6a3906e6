// The real program on a pseudo-terminal: speed matching and the modem dialogue.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "support/sim_process.h"

namespace tarvo::sim::testing {
namespace {

using tarvo::testing::SimProcess;

// The process id keeps test programs that run at the same time from using the same link.
std::string linkPath(const char* name) {
    return std::string("/tmp/tarvo-sim-") + std::to_string(getpid()) + "-" + name;
}

// The client's end of the line, opened the way a serial transport opens a port.
class SerialEnd {
public:
    // O_NOCTTY keeps the line from becoming the controlling terminal of the test, and O_NONBLOCK
    // keeps open and read from waiting for a carrier or for data.
    explicit SerialEnd(const std::string& path) { fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK); }
    ~SerialEnd() {
        if (fd_ >= 0) close(fd_);
    }
    // A member named plain open would hide the system call that the constructor uses.
    bool open_() const { return fd_ >= 0; }
    // Puts the line in raw mode at the given speed and forgets all earlier input. The tests also
    // call it with an unchanged speed just for that second effect.
    void setSpeed(speed_t speed) {
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
        tcsetattr(fd_, TCSANOW, &t);
        // Bytes still queued from the previous speed must go along with received_, or a late
        // answer could satisfy the next check.
        tcflush(fd_, TCIOFLUSH);
        received_.clear();
    }
    // The negation is there because GCC still warns about an ignored result after a void cast
    // alone. A failed write shows up later as a text that never arrives.
    void send(const std::string& s) { (void)!write(fd_, s.data(), s.size()); }
    // Searches everything received since the last setSpeed, not just new bytes, so a text that
    // came earlier matches at once. A timeout of 0 reads nothing and returns what is already held.
    std::string readUntil(const std::string& needle, int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (received_.find(needle) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            // The short poll brings the loop back to the deadline check about every 10 ms while
            // the line is silent.
            if (poll(&p, 1, 10) <= 0) continue;
            char buf[1024];
            const ssize_t n = read(fd_, buf, sizeof buf);
            if (n > 0) received_.append(buf, static_cast<std::size_t>(n));
        }
        return received_;
    }
    bool sees(const std::string& needle, int timeoutMs) {
        return readUntil(needle, timeoutMs).find(needle) != std::string::npos;
    }

private:
    int fd_ = -1;
    std::string received_;
};

const char kSpeedProbe[] = "\r\necho\r\n\r\n\r\necho\r\n\r\n\r\n\r\n";

TEST(PtyUnit, AnswersOnlyAtTheUnitsLineSpeed) {
    const std::string path = linkPath("tty-speed");
    SimProcess sim(SimProcess::AsGiven{}, {"--pty", path});
    ASSERT_TRUE(sim.started());
    // rfind with position 0 tests for a prefix; the device name after the arrow is left open.
    EXPECT_EQ(sim.firstLine().rfind("pty " + path + " -> ", 0), 0u) << sim.firstLine();
    SerialEnd port(path);
    ASSERT_TRUE(port.open_());

    port.setSpeed(B19200);
    port.send(kSpeedProbe);
    // The needle ends in a dot, which the probe never contains, so the probe's own text coming
    // back would not count as an answer. A negative check like this takes its full 150 ms.
    EXPECT_FALSE(port.sees("echo.", 150));

    port.setSpeed(B9600);
    port.send(kSpeedProbe);
    EXPECT_TRUE(port.sees("echo.", 1000));

    port.send("echo off\r\nlogin tarvo\r\n");
    EXPECT_TRUE(port.sees("Logged on to level 2", 1000));
    // The program has to end before the link is looked up, because removal is part of its
    // shutdown.
    EXPECT_EQ(sim.stop(SIGTERM, 3000), 0);
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "the link is removed at the end";
}

TEST(PtyUnit, ConfiguredSpeedIsTheOneThatAnswers) {
    const std::string path = linkPath("tty-57600");
    SimProcess sim(SimProcess::AsGiven{}, {"--pty", path, "--baud", "57600"});
    ASSERT_TRUE(sim.started());
    SerialEnd port(path);
    ASSERT_TRUE(port.open_());
    // 9600 answers when no --baud is given, so silence here shows that the option replaces that
    // speed and does not add a second one.
    port.setSpeed(B9600);
    port.send(kSpeedProbe);
    EXPECT_FALSE(port.sees("echo.", 150));
    port.setSpeed(B57600);
    port.send(kSpeedProbe);
    EXPECT_TRUE(port.sees("echo.", 1000));
}

// Walks through command mode, connection, hang-up and a second dial. The same echo command is sent
// in the first three stages, and whether it is answered shows if the unit is reachable.
TEST(PtyUnit, ModemDialsHangsUpAndDialsAgain) {
    const std::string path = linkPath("tty-modem");
    SimProcess sim(SimProcess::AsGiven{}, {"--pty", path, "--modem", "--dial-ms", "50"});
    ASSERT_TRUE(sim.started());
    SerialEnd port(path);
    ASSERT_TRUE(port.open_());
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
    port.send("atdt555\r\n");
    EXPECT_TRUE(port.sees("CONNECT", 1000));
}

TEST(PtyUnit, DropFaultLosesTheModemCarrier) {
    const std::string path = linkPath("tty-modem-drop");
    SimProcess sim(SimProcess::AsGiven{}, {"--pty", path, "--modem", "--dial-ms", "20", "--drop-on", "syssave"});
    ASSERT_TRUE(sim.started());
    SerialEnd port(path);
    ASSERT_TRUE(port.open_());
    port.setSpeed(B19200);
    port.send("at&f\r\natdt1\r\n");
    ASSERT_TRUE(port.sees("CONNECT", 1000));
    port.send("fplogin tarvo\r\nsyssave\r\n");
    EXPECT_TRUE(port.sees("NO CARRIER", 1000));
    // The wait for NO CARRIER comes first, so the buffer already holds what arrived before the
    // drop; the success text must not be in it.
    EXPECT_EQ(port.readUntil("NO CARRIER", 0).find("Work: Done!"), std::string::npos);
}

class ModemFailures : public ::testing::TestWithParam<const char*> {};

// The parameter serves both as the option value and as the expected reply. The closing echo shows
// that a failed dial leaves the unit out of reach.
TEST_P(ModemFailures, DialEndsWithTheConfiguredResult) {
    const std::string path = linkPath("tty-modem-fail");
    SimProcess sim(SimProcess::AsGiven{}, {"--pty", path, "--modem", "--dial-ms", "20", "--dial-result", GetParam()});
    ASSERT_TRUE(sim.started());
    SerialEnd port(path);
    ASSERT_TRUE(port.open_());
    port.setSpeed(B19200);
    port.send("at&f\r\n");
    ASSERT_TRUE(port.sees("OK", 1000));
    port.send("atdt555\r\n");
    EXPECT_TRUE(port.sees(std::string(GetParam()) + "\r\n", 1000));
    port.send("echo\r\n");
    EXPECT_FALSE(port.sees("echo.", 150));
}

INSTANTIATE_TEST_SUITE_P(Results, ModemFailures, ::testing::Values("NO CARRIER", "NO DIALTONE", "BUSY", "ERROR"));

} // namespace
} // namespace tarvo::sim::testing
