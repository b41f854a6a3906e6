/*
 * Tests the serial transport against a pseudo-terminal: the port opens the slave side, and the
 * test plays the device on the master side, where it also reads back the line settings. Covered
 * are raw mode, speeds, exclusive use, read timing, hang-up and interruption. An idle read
 * succeeds with zero bytes; only a closed, interrupted or hung-up port makes it fail. The later
 * tests check which errors a failed open keeps and how com port names become device paths.
 */
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link/transport/serial_transport.h"
#include "link/support/pty_pair.h"
#include "link/transport/transport_factory.h"

namespace tarvo {
namespace {

using Clock = std::chrono::steady_clock;
using test::PtyPair;

// Fractions are cut off, so a wait of 40 ms can measure as 39; the lower limits in the timing
// tests allow for that one millisecond.
int64_t msSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A serial transport opened on the slave side of a fresh pseudo-terminal.
class SerialOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ready());
        ASSERT_TRUE(port.open()) << port.lastError();
    }

    // Everything the port delivers within limitMs, over several reads.
    std::string readFor(int limitMs, size_t chunk = 64) {
        // Keeps reading for the whole time even after data has come, so unexpected extra bytes are
        // caught as well. Reads that bring nothing just go round again; a failed read ends the
        // loop early.
        std::string all;
        const auto start = Clock::now();
        while (msSince(start) < limitMs) {
            std::vector<uint8_t> buffer(chunk);
            size_t got = 0;
            if (!port.read(buffer.data(), buffer.size(), got, 10)) break;
            all.append(buffer.begin(), buffer.begin() + static_cast<long>(got));
        }
        return all;
    }

    bool writeText(const std::string& text) {
        size_t written = 0;
        // A short write counts as a failure, because the tests compare complete texts.
        return port.write(reinterpret_cast<const uint8_t*>(text.data()), text.size(), written) &&
               written == text.size();
    }

    // Must stay ahead of the port, whose initializer asks it for the slave path.
    PtyPair pty;
    SerialTransport port{pty.slavePath()};
};

TEST_F(SerialOnPty, OpensRawAt9600EightNoneOneWithoutFlowControl) {
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.kind(), Transport::Serial);
    EXPECT_EQ(port.serialLineControl(), &port);
    const termios line = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_EQ(cfgetispeed(&line), B9600);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    // Each of these would change or swallow bytes: IXON and IXOFF use two values for flow control,
    // ICRNL turns a carriage return into a line feed, and ISTRIP clears the eighth bit.
    EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    // With ICANON input would be held back until a line is complete, ECHO would send it back to
    // the device, and ISIG would turn some bytes into signals.
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
}

TEST_F(SerialOnPty, OpenOnAnOpenPortLeavesItAsItIsAndCloseIsRepeatable) {
    // A speed other than the opening one serves as a marker: a second open that set the port up
    // again would put it back to 9600.
    ASSERT_TRUE(port.applyLineSettings(57600));
    EXPECT_TRUE(port.open());
    termios line = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&line), B57600) << "a second open must not touch the port";

    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    // Closing a closed port succeeds, while reading, writing and setting the speed on it fail.
    EXPECT_TRUE(port.close());
    size_t got = 0;
    uint8_t byte = 0;
    EXPECT_FALSE(port.read(&byte, 1, got, 0));
    EXPECT_FALSE(port.write(&byte, 1, got));
    EXPECT_FALSE(port.applyLineSettings(9600));

    // Open again: fresh at 9600, and usable.
    ASSERT_TRUE(port.open());
    line = pty.lineSettings();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    ASSERT_TRUE(writeText("again\r\n"));
    EXPECT_EQ(pty.receive(7, 1000), "again\r\n");
}

TEST_F(SerialOnPty, IsNotSharedWhileOpen) {
    SerialTransport second(pty.slavePath());
    EXPECT_FALSE(second.open());
    // The first port holds the device for itself, and the cause is kept for the caller. Closing
    // the first one is enough to let the second in.
    EXPECT_EQ(second.lastErrno(), EBUSY);
    EXPECT_FALSE(second.isOpen());
    port.close();
    EXPECT_TRUE(second.open()) << second.lastError();
}

TEST_F(SerialOnPty, CarriesEveryByteValueBothWays) {
    std::string all;
    // The full range includes the values a terminal would normally act on, such as 3, 10, 13, 17
    // and 19, so a lapse from raw mode shows up here.
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    ASSERT_TRUE(writeText(all));
    EXPECT_EQ(pty.receive(all.size(), 2000), all);

    ASSERT_TRUE(pty.send(all));
    // With at most 100 bytes per read, the 256 bytes need at least three reads, which also checks
    // that nothing is lost between them.
    EXPECT_EQ(readFor(300, 100).substr(0, all.size()), all);
}

TEST_F(SerialOnPty, LineSpeedsOfTheTableAreTakenAndOthersRefused) {
    const struct {
        int baud;
        bool taken;
        speed_t seen; // what the master side sees afterwards
    } cases[] = {
        {19200, true, B19200},   {9600, true, B9600}, {57600, true, B57600},  {4800, false, B57600},
        {115200, false, B57600}, {0, false, B57600},  {-9600, false, B57600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(port.applyLineSettings(c.baud), c.taken) << c.baud;
        const termios line = pty.lineSettings();
        EXPECT_EQ(cfgetospeed(&line), c.seen) << c.baud;
        EXPECT_EQ(cfgetispeed(&line), c.seen) << c.baud;
        EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8)) << "framing stays with the speed";
    }
}

TEST_F(SerialOnPty, NewSpeedDropsWhatArrivedAtTheOldOne) {
    ASSERT_TRUE(pty.send("garbled"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // let it reach the slave
    // Changing the speed discards input that is already waiting, so only what is sent afterwards
    // can be read.
    ASSERT_TRUE(port.applyLineSettings(19200));
    ASSERT_TRUE(pty.send("echo."));
    EXPECT_EQ(readFor(200), "echo.");
}

TEST_F(SerialOnPty, AnIdleReadWaitsAsLongAsAskedAndNoLonger) {
    uint8_t buffer[64];
    // A value no idle read can give, so the checks for 0 prove that the read sets the count
    // itself.
    size_t got = 99;
    // Before the link's time-outs: the wait the caller gives.
    auto start = Clock::now();
    EXPECT_TRUE(port.read(buffer, sizeof buffer, got, 40));
    int64_t took = msSince(start);
    EXPECT_EQ(got, 0u);
    EXPECT_GE(took, 39);
    EXPECT_LT(took, 40 + 60);

    // With them: 10 ms plus 1 ms per byte, unless the caller allows less.
    port.useLinkReadTimeouts();
    const struct {
        size_t count;
        int waitMs;
        int expectMs;
    } cases[] = {{5, 100, 15}, {64, 100, 74}, {64, 20, 20}, {3, 0, 0}};
    for (const auto& c : cases) {
        start = Clock::now();
        got = 99;
        EXPECT_TRUE(port.read(buffer, c.count, got, c.waitMs));
        took = msSince(start);
        EXPECT_EQ(got, 0u);
        EXPECT_GE(took, c.expectMs - 1) << c.count << " bytes, " << c.waitMs << " ms";
        EXPECT_LT(took, c.expectMs + 60) << c.count << " bytes, " << c.waitMs << " ms";
    }
}

TEST_F(SerialOnPty, WithLinkTimeoutsAGapOrTheCountEndsARead) {
    port.useLinkReadTimeouts();
    uint8_t buffer[64];
    size_t got = 0;

    // Enough bytes end the read at once; the rest waits for the next one.
    ASSERT_TRUE(pty.send("0123456789"));
    auto start = Clock::now();
    // Four of the ten waiting bytes satisfy the read, so it ends without using its time; the next
    // read gets the other six.
    ASSERT_TRUE(port.read(buffer, 4, got, 100));
    EXPECT_LT(msSince(start), 50);
    EXPECT_EQ(std::string(buffer, buffer + got), "0123");
    ASSERT_TRUE(port.read(buffer, sizeof buffer, got, 100));
    EXPECT_EQ(std::string(buffer, buffer + got), "456789");

    // A pause after some bytes ends the read with them, long before its total time.
    std::thread later([&] {
        pty.send("abc");
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        pty.send("def");
    });
    start = Clock::now();
    std::string first;
    // A read may run out before the thread has sent anything and then brings nothing, so the loop
    // goes on until the first bytes come.
    while (first.empty() && msSince(start) < 1000) {
        ASSERT_TRUE(port.read(buffer, sizeof buffer, got, 100));
        first.assign(buffer, buffer + got);
    }
    const int64_t took = msSince(start);
    EXPECT_EQ(first, "abc");
    EXPECT_LT(took, 40) << "the read should end at the gap, not wait for \"def\"";
    // After the join the second text has certainly been sent, and the last read can expect it.
    later.join();
    EXPECT_EQ(readFor(200), "def");
}

TEST_F(SerialOnPty, TheOtherSideGoingAwayFailsReadsAndWrites) {
    pty.closeMaster();
    uint8_t buffer[16];
    size_t got = 0;
    const auto start = Clock::now();
    EXPECT_FALSE(port.read(buffer, sizeof buffer, got, 1000));
    // The read was allowed a full second, so ending well before that shows that the hang-up was
    // noticed during the wait.
    EXPECT_LT(msSince(start), 500) << "a hang-up ends the wait";
    EXPECT_NE(port.lastErrno(), 0);
    EXPECT_FALSE(port.write(buffer, 4, got));
    EXPECT_TRUE(port.close());
}

TEST_F(SerialOnPty, InterruptEndsAWaitingReadAndLaterOnesUntilReopened) {
    uint8_t buffer[16];
    size_t got = 0;
    bool result = true;
    int64_t took = 0;
    std::thread reader([&] {
        const auto start = Clock::now();
        result = port.read(buffer, sizeof buffer, got, 5000);
        took = msSince(start);
    });
    // Gives the thread time to enter its read. The result is the same if it starts late, since an
    // interrupt also fails reads that begin after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    port.interruptRead();
    reader.join();
    EXPECT_FALSE(result);
    EXPECT_LT(took, 1000);
    const auto start = Clock::now();
    EXPECT_FALSE(port.read(buffer, sizeof buffer, got, 5000));
    // The interrupted state lasts: this read could wait five seconds but returns almost at once.
    // Closing and opening again clears it.
    EXPECT_LT(msSince(start), 100);

    port.close();
    ASSERT_TRUE(port.open());
    ASSERT_TRUE(pty.send("ok"));
    EXPECT_EQ(readFor(200), "ok");
}

TEST(SerialTransportOpen, FailuresKeepTheirCause) {
    const std::string dir = ::testing::TempDir();
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {dir + "/no-such-port", ENOENT},
        {"/dev/null", ENOTTY}, // a device, but not a terminal
        {dir, EISDIR},
    };
    for (const auto& c : cases) {
        SerialTransport port(c.path);
        EXPECT_FALSE(port.open()) << c.path;
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.lastErrno(), c.error) << c.path << ": " << port.lastError();
        EXPECT_NE(port.lastError().find(c.path), std::string::npos) << port.lastError();
        // A group is named only when permission was the cause, which none of these cases is.
        EXPECT_TRUE(port.accessGroup().empty());
        // Closing is allowed even though the port was never open.
        EXPECT_TRUE(port.close());
    }
}

TEST(SerialTransportOpen, ARefusedPortNamesTheGroupThatGrantsAccess) {
    PtyPair pty;
    ASSERT_TRUE(pty.ready());
    ASSERT_EQ(chmod(pty.slavePath().c_str(), 0600), 0); // the owner alone
    struct stat info {};
    ASSERT_EQ(stat(pty.slavePath().c_str(), &info), 0);
    const group* owner = getgrgid(info.st_gid);
    // A group id without an entry in the group database is compared by its number.
    const std::string ownerName = owner ? owner->gr_name : std::to_string(info.st_gid);
    // Root opens every device: the attempt runs as another user then.
    const auto attempt = [&]() -> int {
        SerialTransport port(pty.slavePath());
        if (port.open()) return 1;
        if (port.lastErrno() != EACCES) return 2;
        if (port.accessGroup() != ownerName || port.lastError().find("Permission denied") == std::string::npos)
            return 3;
        return 0;
    };
    if (geteuid() != 0) {
        // The user running the test owns the terminal and could still open it with mode 0600, so
        // here the owner's rights are removed as well.
        ASSERT_EQ(chmod(pty.slavePath().c_str(), 0), 0);
        EXPECT_EQ(attempt(), 0);
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const uid_t nobody = 65534;
        // The order is fixed: once the user id is given up, the process may no longer change its
        // groups.
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0) _exit(9);
        // Leaves without running the exit handlers and destructors that the child shares with the
        // test program.
        _exit(attempt());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code to interpret.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1 opened, 2 other cause, 3 no group named, 9 could not change user";
}

TEST(ComPortNames, OnlyComOneToNinetyNineWithAColon) {
    // The letters may be of either case, but the number must be 1 to 99 without a leading zero,
    // sign or space, and the colon must be the last character.
    const struct {
        const char* name;
        int port; // 0: refused
    } cases[] = {
        {"com1:", 1},   {"com2:", 2},  {"com10:", 10},  {"com99:", 99},   {"COM3:", 3},
        {"Com12:", 12}, {"com0:", 0},  {"com100:", 0},  {"com01:", 0},    {"com1", 0},
        {"com:", 0},    {"com1:x", 0}, {"coma:", 0},    {"com-1:", 0},    {"com 1:", 0},
        {"lpt1:", 0},   {"", 0},       {"10.0.0.5", 0}, {"555@com1:", 0}, {"/dev/ttyS0", 0},
    };
    for (const auto& c : cases) {
        const auto port = parseComPortName(c.name);
        EXPECT_EQ(port.value_or(0), c.port) << '"' << c.name << '"';
        auto made = makeTransport(Transport::Serial, c.name);
        EXPECT_EQ(made != nullptr, c.port != 0) << '"' << c.name << '"';
        if (auto* serial = dynamic_cast<SerialTransport*>(made.get())) {
            // Device numbers start at 0 and port numbers at 1, so com1: becomes /dev/ttyS0 and
            // com10: becomes /dev/ttyS9. The target keeps the name as it was given.
            EXPECT_EQ(serial->devicePath(), "/dev/ttyS" + std::to_string(c.port - 1));
            EXPECT_EQ(serial->target(), c.name);
        }
    }
}

TEST(ComPortNames, TheResolverChoosesTheDevice) {
    PtyPair pty;
    ASSERT_TRUE(pty.ready());
    std::vector<int> asked;
    const ComDeviceResolver resolver = [&](int port) {
        asked.push_back(port);
        // An empty path means that the port has no device, and no transport is made then.
        return port == 7 ? pty.slavePath() : std::string();
    };
    auto made = makeTransport(Transport::Serial, "com7:", resolver);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->target(), "com7:");
    ASSERT_TRUE(made->open());
    EXPECT_NE(made->serialLineControl(), nullptr);
    size_t written = 0;
    ASSERT_TRUE(made->write(reinterpret_cast<const uint8_t*>("x"), 1, written));
    EXPECT_EQ(pty.receive(1, 1000), "x");

    EXPECT_EQ(makeTransport(Transport::Serial, "com8:", resolver), nullptr) << "no device for the port";
    EXPECT_EQ(makeTransport(Transport::Serial, "com0:", resolver), nullptr);
    EXPECT_EQ(asked, (std::vector<int>{7, 8})) << "a bad name never reaches the resolver";

    auto tcp = makeTransport(Transport::Tcp, "10.0.0.5", resolver);
    ASSERT_NE(tcp, nullptr);
    EXPECT_EQ(tcp->kind(), Transport::Tcp);
    // The name alone is not enough: com1: is valid, but a kind of 0 yields no transport.
    EXPECT_EQ(makeTransport(0, "com1:", resolver), nullptr);
}

} // namespace
} // namespace tarvo
