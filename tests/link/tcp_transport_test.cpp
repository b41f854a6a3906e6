/*
 * Drives TcpTransport against real sockets on the loopback address, after a table test of the
 * numeric target parser. Listener plays the unit for the plain open, read, write and close paths;
 * a full accept queue, closed ports and a hanging name resolver bring about the failures. Most
 * tests run on one thread, which works because the kernel completes a connection into the listen
 * queue before accept is called, so open comes first and accept after it. Where a call has to be
 * ended from outside, a second thread makes the call and is joined before its result is read.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "link/support/stuck_resolver.h"
#include "link/transport/tcp_transport.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

// parseTcpTarget takes numeric IPv4 addresses alone: "localhost" and "unit.example" are refused
// here, though an open by name works through the transport.
TEST(TcpTarget, AddressesAndPorts) {
    struct Case {
        const char* target;
        bool valid;
        const char* address;
        uint16_t port;
    };
    const Case cases[] = {
        {"10.0.0.5", true, "10.0.0.5", 23},
        {"127.0.0.1:2323", true, "127.0.0.1", 2323},
        {"192.168.1.20:65535", true, "192.168.1.20", 65535},
        {"unit.example", false, "", 0},
        {"localhost", false, "", 0},
        {"255.255.255.255", false, "", 0},
        {"10.0.0", false, "", 0},
        {"10.0.0.5:", false, "", 0},
        {"10.0.0.5:0", false, "", 0},
        {"10.0.0.5:65536", false, "", 0},
        {"10.0.0.5:23x", false, "", 0},
        {"10.0.0.5:-1", false, "", 0},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        const auto endpoint = parseTcpTarget(c.target);
        ASSERT_EQ(endpoint.has_value(), c.valid) << c.target;
        if (!endpoint) continue;
        // inet_pton writes the address in network byte order, so endpoint->address has to be in
        // that order too, while the port is compared as an ordinary number.
        in_addr expected{};
        inet_pton(AF_INET, c.address, &expected);
        EXPECT_EQ(endpoint->address, expected.s_addr) << c.target;
        EXPECT_EQ(endpoint->port, c.port) << c.target;
    }
}

// A loopback listener that accepts one client.
struct Listener {
    // The port in address stays 0, so the system picks a free one and tests can run side by side
    // without agreeing on a port. The constructor checks no result; a socket that failed shows up
    // in the test's own asserts.
    Listener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 1);
        // getsockname reads size as the room available and overwrites address with the bound one,
        // which is where the chosen port comes from.
        socklen_t size = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~Listener() {
        if (client >= 0) ::close(client);
        ::close(fd);
    }
    // Blocks until a connection is queued, so call it after a successful open. It keeps one
    // client; a second call would drop the first descriptor without closing it.
    void accept() { client = ::accept(fd, nullptr, nullptr); }
    std::string target() const { return "127.0.0.1:" + std::to_string(port); }
    int fd = -1;
    // -1 means there is no client to close. A test that closes the client itself has to set this
    // back, or the destructor closes the same number twice.
    int client = -1;
    uint16_t port = 0;
};

TEST(TcpTransport, OpensReadsWritesAndCloses) {
    Listener unit;
    TcpTransport transport;
    transport.setTarget(unit.target());
    EXPECT_EQ(transport.kind(), Transport::Tcp);
    ASSERT_TRUE(transport.open());
    unit.accept();
    ASSERT_GE(unit.client, 0);
    EXPECT_TRUE(transport.isOpen());
    EXPECT_FALSE(transport.open()) << "open on an open transport";

    // No data: true with 0 bytes once the wait is over.
    uint8_t buffer[16];
    // Starts at 99 so that the 0 checked below must have been written by read.
    size_t got = 99;
    const int64_t start = platform::tickMs();
    EXPECT_TRUE(transport.read(buffer, sizeof buffer, got, 30));
    EXPECT_EQ(got, 0u);
    // One millisecond short of the 30 asked for is accepted, since the two tick readings are whole
    // milliseconds.
    EXPECT_GE(platform::tickMs() - start, 29);

    size_t written = 0;
    ASSERT_TRUE(transport.write(reinterpret_cast<const uint8_t*>("echo\r\n"), 6, written));
    EXPECT_EQ(written, 6u);
    char received[8] = {};
    // MSG_WAITALL holds recv until all 6 bytes are in, even if they come in pieces.
    EXPECT_EQ(::recv(unit.client, received, 6, MSG_WAITALL), 6);
    EXPECT_EQ(std::string(received, 6), "echo\r\n");

    ASSERT_EQ(::send(unit.client, "echo.", 5, 0), 5);
    got = 0;
    // A read that returns true with 0 bytes just means nothing has come yet, so it is repeated, up
    // to 200 times 10 ms or about two seconds. The loop ends at the first bytes, so the five are
    // expected in one read.
    for (int i = 0; i < 200 && got == 0; ++i) ASSERT_TRUE(transport.read(buffer, sizeof buffer, got, 10));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), got), "echo.");

    EXPECT_TRUE(transport.close());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(transport.close()) << "close on a closed transport";
}

TEST(TcpTransport, ReadFailsOnceThePeerHasClosed) {
    Listener unit;
    TcpTransport transport;
    transport.setTarget(unit.target());
    ASSERT_TRUE(transport.open());
    unit.accept();
    ::close(unit.client);
    // The descriptor is already closed; without this the destructor would close that number again,
    // which by then may belong to another socket.
    unit.client = -1;
    uint8_t buffer[4];
    size_t got = 0;
    bool ok = true;
    // The close may take a moment to be seen, and until then read returns true with nothing. The
    // loop bounds that wait to about two seconds.
    for (int i = 0; i < 200 && ok; ++i) ok = transport.read(buffer, sizeof buffer, got, 10);
    EXPECT_FALSE(ok);
    // Writing to the closed peer fails without a signal ending the process.
    size_t written = 0;
    bool writeOk = true;
    // A first write after the peer's close can still succeed, because the kernel accepts the byte
    // before the peer's reset comes back. Hence up to 50 tries until one fails.
    for (int i = 0; i < 50 && writeOk; ++i)
        writeOk = transport.write(reinterpret_cast<const uint8_t*>("x"), 1, written);
    EXPECT_FALSE(writeOk);
}

TEST(TcpTransport, InterruptEndsAWaitingReadAndTheOnesAfterIt) {
    Listener unit;
    TcpTransport transport;
    transport.setTarget(unit.target());
    ASSERT_TRUE(transport.open());
    unit.accept();
    std::atomic<bool> returned{false};
    // A plain bool is enough: the reader thread writes it and this thread reads it after join. It
    // starts true so that the false expected below must come from read.
    bool ok = true;
    std::thread reader([&] {
        uint8_t buffer[4];
        size_t got = 0;
        ok = transport.read(buffer, sizeof buffer, got, 60000);
        returned = true;
    });
    // Gives the reader time to enter its wait, so that the interrupt meets a read in progress.
    platform::sleepMs(50);
    EXPECT_FALSE(returned.load()) << "the read should still wait for the unit";
    transport.interruptRead();
    reader.join(); // a minute's wait, ended by the interrupt
    EXPECT_FALSE(ok);
    uint8_t buffer[4];
    size_t got = 0;
    // The interrupt stays in force: this new read also has a minute's limit but must fail although
    // no second interrupt is sent.
    EXPECT_FALSE(transport.read(buffer, sizeof buffer, got, 60000));
    // Writing still works until the transport is closed (the unit is told goodbye).
    size_t written = 0;
    EXPECT_TRUE(transport.write(reinterpret_cast<const uint8_t*>("x"), 1, written));
    EXPECT_EQ(written, 1u);
}

TEST(TcpTransport, FailsWithoutAListenerOrAnAddress) {
    Listener unit;
    // Taken while the listener still runs. Once its socket is closed nobody listens on that port,
    // and a connection to it is refused.
    const std::string closedPort = unit.target();
    ::close(unit.fd);
    unit.fd = ::socket(AF_INET, SOCK_STREAM, 0); // so the destructor closes something harmless
    for (const std::string& target : {closedPort, std::string("unit.example"), std::string("")}) {
        TcpTransport transport;
        transport.setTarget(target);
        // Measured for each target, so that a failure which first sits out a long connect limit is
        // caught as well.
        const int64_t start = platform::tickMs();
        EXPECT_FALSE(transport.open()) << target;
        EXPECT_LT(platform::tickMs() - start, 2000);
        EXPECT_FALSE(transport.isOpen());
    }
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// A listener whose accept queue is full drops further connection attempts,
// like an address that does not answer: open gives up at its limit.
TEST(TcpTransport, GivesUpOnAnAddressThatDoesNotAnswer) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The smallest queue, and this test never calls accept, so connections that get in stay there
    // and fill it.
    ASSERT_EQ(::listen(fd, 0), 0);
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    const std::string target = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    // Keeps the transports alive to the end of the test: destroying one that opened would close
    // its connection while the queue is meant to stay full.
    std::vector<std::unique_ptr<TcpTransport>> fillers;
    bool stalled = false;
    // How many connections fit before the queue is full depends on the system, so up to four are
    // tried, stopping at the first that does not open.
    for (int i = 0; i < 4 && !stalled; ++i) {
        auto transport = std::make_unique<TcpTransport>();
        transport->setTarget(target);
        transport->setConnectLimitMs(300);
        const int64_t start = platform::tickMs();
        const bool opened = transport->open();
        const int64_t took = platform::tickMs() - start;
        EXPECT_LT(took, 1500);
        if (!opened) {
            // With a limit of 300 ms, a failure before 250 ms would mean the attempt was refused
            // and not left waiting. The 1500 above leaves room for a busy machine.
            EXPECT_GE(took, 250);
            EXPECT_EQ(transport->openFailure(), ConnectCause::TimedOut);
            stalled = true;
        }
        fillers.push_back(std::move(transport));
    }
    ::close(fd);
    // If all four opened, the time limit was never put to the test, so the result is a skip and
    // not a pass.
    if (!stalled) GTEST_SKIP() << "this system accepts beyond the queue";
}

} // namespace
} // namespace tarvo

namespace tarvo {
namespace {

// A loopback listener on ::1, or none where the system has no IPv6 loopback.
struct Ipv6Listener {
    // On failure at any step fd ends as -1 and nothing stays open, so a test needs to look at fd
    // alone to know whether it can go on.
    Ipv6Listener() {
        fd = ::socket(AF_INET6, SOCK_STREAM, 0);
        if (fd < 0) return;
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        // Serves first as the length of the address for bind, then as the in and out size for
        // getsockname.
        socklen_t size = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 1) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ::close(fd);
            fd = -1;
            return;
        }
        port = ntohs(address.sin6_port);
    }
    ~Ipv6Listener() {
        if (fd >= 0) ::close(fd);
    }
    int fd = -1;
    uint16_t port = 0;
};

TEST(TcpTransport, OpensByHostNameAndByIpv6Address) {
    Listener unit;
    TcpTransport byName;
    byName.setTarget("localhost:" + std::to_string(unit.port));
    ASSERT_TRUE(byName.open()) << "localhost resolves to the loopback address";
    unit.accept();
    EXPECT_GE(unit.client, 0);
    // The shown target keeps the name that was set and does not turn into the address it resolved
    // to.
    EXPECT_EQ(byName.shownTarget(), "localhost:" + std::to_string(unit.port));

    Ipv6Listener six;
    // The checks by name above have already run at this point; a failure among them still counts
    // although the rest is skipped.
    if (six.fd < 0) GTEST_SKIP() << "no IPv6 loopback here";
    TcpTransport byAddress;
    byAddress.setTarget("[::1]:" + std::to_string(six.port));
    ASSERT_TRUE(byAddress.open());
    const int client = ::accept(six.fd, nullptr, nullptr);
    EXPECT_GE(client, 0);
    if (client >= 0) ::close(client);
    EXPECT_EQ(byAddress.shownTarget(), "[::1]:" + std::to_string(six.port));
}

TEST(TcpTransport, SaysWhyItDidNotOpen) {
    Listener closed;
    const uint16_t closedPort = closed.port;
    ::close(closed.fd);
    closed.fd = ::socket(AF_INET, SOCK_STREAM, 0); // so the destructor closes something harmless
    struct Case {
        std::string target;
        ConnectCause cause;
        std::string shown;
    };
    // A text that does not parse is shown just as it was given: "10.0.0" gets no ":23" added,
    // unlike a valid target without a port.
    const Case cases[] = {
        {"127.0.0.1:" + std::to_string(closedPort), ConnectCause::Refused, "127.0.0.1:" + std::to_string(closedPort)},
        {"10.0.0", ConnectCause::InvalidAddress, "10.0.0"},
        {"unit;reboot", ConnectCause::InvalidAddress, "unit;reboot"},
        {"", ConnectCause::InvalidAddress, ""},
    };
    for (const auto& c : cases) {
        TcpTransport transport;
        transport.setTarget(c.target);
        EXPECT_FALSE(transport.open()) << c.target;
        EXPECT_EQ(transport.openFailure(), c.cause) << c.target;
        EXPECT_EQ(transport.shownTarget(), c.shown) << c.target;
        EXPECT_FALSE(transport.isOpen());
    }

    // A name the system cannot resolve (the name service may also just not answer in time).
    TcpTransport unknown;
    // The top-level domain "invalid" is reserved and never registered, so this name is well formed
    // but has no address.
    unknown.setTarget("nosuchhost.invalid");
    EXPECT_FALSE(unknown.open());
    EXPECT_TRUE(unknown.openFailure() == ConnectCause::NameNotFound ||
                unknown.openFailure() == ConnectCause::NameTimedOut)
        << static_cast<int>(unknown.openFailure());
    // The text itself parsed, so the default port is shown even though the lookup failed.
    EXPECT_EQ(unknown.shownTarget(), "nosuchhost.invalid:23");
}

// An address of the documentation range, which no network routes.
TEST(TcpTransport, AnAddressWithoutARouteIsUnreachable) {
    TcpTransport transport;
    transport.setTarget("[2001:db8::1]:23");
    // Keeps the test short on a system that sends the attempt out and gets no answer.
    transport.setConnectLimitMs(300);
    EXPECT_FALSE(transport.open());
    if (transport.openFailure() == ConnectCause::TimedOut) GTEST_SKIP() << "this system has a route that drops it";
    EXPECT_EQ(transport.openFailure(), ConnectCause::Unreachable);
}

TEST(TcpTransport, ANameThatTakesTooLongOrIsCancelledEndsTheOpen) {
    // Declared before the transport and so destroyed after it. Its destructor sets the release
    // flag, which lets the lookup thread leave its polling loop.
    test::StuckResolver stuck;
    TcpTransport slow;
    slow.setTarget("unit.studio");
    slow.setNameResolver(stuck.resolver());
    // The resolver never answers while stuck lives, so this limit is what ends the open.
    slow.setNameLookupLimitMs(50);
    EXPECT_FALSE(slow.open());
    EXPECT_EQ(slow.openFailure(), ConnectCause::NameTimedOut);

    // A fresh resolver with its own asked flag; the first one's is already set, and waitAsked
    // would return before the second lookup had begun.
    test::StuckResolver hanging;
    TcpTransport cancelled;
    cancelled.setTarget("unit.studio");
    cancelled.setNameResolver(hanging.resolver());
    cancelled.setNameLookupLimitMs(600000);
    bool opened = true;
    std::thread opener([&] { opened = cancelled.open(); });
    // The cancel must come while the lookup is under way, so wait until the resolver has been
    // called.
    ASSERT_TRUE(hanging.waitAsked(10000));
    cancelled.cancelOpen();
    opener.join(); // ten minutes of limit, ended by the cancel
    EXPECT_FALSE(opened);
    EXPECT_EQ(cancelled.openFailure(), ConnectCause::Cancelled);
}

} // namespace
} // namespace tarvo
