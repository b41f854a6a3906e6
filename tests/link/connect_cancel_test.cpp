// Stopping a connect or a login under way, and what a failed connect says.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "link/support/link_fixture.h"
#include "link/support/stuck_resolver.h"
#include "link/transport/tcp_transport.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using test::LinkFixture;
using test::recordBytes;
using test::ScriptedUnit;
using test::StuckResolver;
using test::versionPayload;

// Limit in ms for the steps a test must see before it can go on.
constexpr int kGenerousMs = 10000;

std::string shownPort(const ScriptedUnit& unit) { return "127.0.0.1:" + std::to_string(unit.port()); }

class ConnectCancel : public LinkFixture {
protected:
    // Runs a link call on a thread of its own, as the program's main thread
    // waits for it while the user may press Cancel.
    std::future<int32_t> inBackground(std::function<int32_t()> call) {
        // The async policy matters: a deferred call would start only at get(), after the cancel.
        // The future's destructor also waits for the call, so locals captured by reference stay
        // alive even when an assertion leaves the test early.
        return std::async(std::launch::async, std::move(call));
    }
};

TEST_F(ConnectCancel, ACancelEndsTheHandshakeWithAPeerThatNeverAnswers) {
    ScriptedUnit silent; // accepts, reads, never answers
    auto connecting = inBackground([&] { return link.connect(silent.target()); });
    // The "echo" line proves that connect() is under way. A cancel sent sooner would not reach it,
    // as the next test shows.
    ASSERT_TRUE(silent.waitFor("echo", 1, kGenerousMs)) << "the handshake should be under way";
    link.cancelAttempt();
    // Without the cancel the handshake would end with -3 after its own limit.
    EXPECT_EQ(connecting.get(), result::Cancelled);
    EXPECT_EQ(link.state(), LinkState::Disconnected);
    const ConnectFailure failure = link.lastConnectFailure();
    EXPECT_EQ(failure.cause, ConnectCause::Cancelled);
    EXPECT_EQ(failure.where, shownPort(silent));

    // The link is usable again at once, and the cancel does not reach the next attempt.
    connect();
    EXPECT_EQ(link.lastConnectFailure().cause, ConnectCause::None);
    EXPECT_EQ(link.disconnect(), 0);
}

TEST_F(ConnectCancel, ACancelBeforeAConnectDoesNotReachIt) {
    link.cancelAttempt();
    connect();
    EXPECT_FALSE(link.attemptCancelled());
}

TEST_F(ConnectCancel, ACancelEndsALoginTheUnitDoesNotAnswer) {
    connect();
    auto login = inBackground([&] { return link.login("pw"); });
    // The unit has the password but no scripted answer to it, so login() is waiting for the reply
    // when the cancel comes.
    ASSERT_TRUE(unit.waitFor("fplogin pw", 1, kGenerousMs));
    link.cancelAttempt();
    EXPECT_EQ(login.get(), result::Cancelled);
    EXPECT_FALSE(link.loginAccepted());
    EXPECT_TRUE(link.isConnected()) << "the caller disconnects";
    EXPECT_EQ(link.disconnect(), 0);

    // Scripted only now, so that the first login stayed unanswered. The second one gets both the
    // level and the version record it asks for after it.
    unit.on("fplogin pw", ScriptedUnit::reply("Level 3"));
    unit.on("versioninfo", recordBytes(4, versionPayload("FM7.5")));
    connect();
    EXPECT_EQ(link.login("pw"), 0);
    EXPECT_TRUE(link.loginAccepted());
}

// The cancel falls between the two halves of a login: the password is answered, the version
// request is not. login() then reports Cancelled while loginAccepted() is true, so the unit still
// has a login to end.
TEST_F(ConnectCancel, ACancelAfterTheUnitTookThePasswordLeavesALogoutThatDoesNotWait) {
    unit.on("fplogin pw", ScriptedUnit::reply("Level 3"));
    connect();
    auto login = inBackground([&] { return link.login("pw"); });
    ASSERT_TRUE(unit.waitFor("versioninfo", 1, kGenerousMs)); // never answered
    link.cancelAttempt();
    EXPECT_EQ(login.get(), result::Cancelled) << "not a style the link does not support";
    EXPECT_TRUE(link.loginAccepted());

    // The unit is logged out: every line goes, and the answer is not awaited.
    unit.on("echo", std::string());
    // The cancel outlasts login() and shows again in the result of logout(), although the lines
    // are still sent.
    EXPECT_EQ(link.logout(), result::Cancelled);
    // The unit reads its lines on its own side, so the test waits for this one before it counts
    // the logouts; counting at once could come up short.
    EXPECT_TRUE(unit.waitFor("echo on", 1, kGenerousMs));
    EXPECT_EQ(unit.count("logout"), 3u);
    EXPECT_EQ(link.disconnect(), 0);
}

TEST_F(ConnectCancel, ACancelEndsANameLookupThatHangs) {
    StuckResolver stuck;
    link.setTransportFactory([&stuck](int32_t, const std::string& address) -> std::unique_ptr<Transport> {
        auto transport = std::make_unique<TcpTransport>();
        transport->setTarget(address);
        transport->setNameResolver(stuck.resolver());
        return transport;
    });
    auto connecting = inBackground([&] { return link.connect("tcp://unit.studio"); });
    // Cancelling only after the resolver was asked puts the cancel inside the lookup, before there
    // is any connection to close.
    ASSERT_TRUE(stuck.waitAsked(kGenerousMs));
    link.cancelAttempt();
    EXPECT_EQ(connecting.get(), result::Cancelled);
    EXPECT_EQ(link.state(), LinkState::Disconnected);
    EXPECT_EQ(link.lastConnectFailure().cause, ConnectCause::Cancelled);
    // The target named no port, so the failure shows the default, 23.
    EXPECT_EQ(link.lastConnectFailure().where, "unit.studio:23");
}

TEST_F(ConnectCancel, AFailedConnectSaysWhyAndWhere) {
    // The port is read before the unit is destroyed at the end of the lambda, which leaves a
    // number that was just in use and is now closed.
    const uint16_t closedPort = [] {
        ScriptedUnit gone;
        return gone.port();
    }(); // nothing listens there any more
    struct Case {
        std::string target;
        int32_t result;
        ConnectCause cause;
        std::string where;
    };
    const Case cases[] = {
        {"tcp://127.0.0.1:" + std::to_string(closedPort), result::Refused, ConnectCause::Refused,
         "127.0.0.1:" + std::to_string(closedPort)},
        {"tcp://10.0.0", result::Refused, ConnectCause::InvalidAddress, "10.0.0"},
        {"tcp://unit;reboot", result::Refused, ConnectCause::InvalidAddress, "unit;reboot"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(link.connect(c.target), c.result) << c.target;
        EXPECT_EQ(link.lastConnectFailure().cause, c.cause) << c.target;
        EXPECT_EQ(link.lastConnectFailure().where, c.where) << c.target;
    }
    // The top-level name "invalid" is reserved and never resolves. Whether the lookup fails or
    // runs out of time depends on the machine's resolver, so both causes are accepted.
    EXPECT_EQ(link.connect("tcp://nosuchhost.invalid"), result::Refused);
    const ConnectFailure unknown = link.lastConnectFailure();
    EXPECT_TRUE(unknown.cause == ConnectCause::NameNotFound || unknown.cause == ConnectCause::NameTimedOut);
    EXPECT_EQ(unknown.where, "nosuchhost.invalid:23");
}

// A unit on the IPv6 loopback that answers the handshake.
class Ipv6EchoUnit {
public:
    // The port is left at 0, so the system picks a free one and getsockname() reads it back. If
    // any step fails, listener_ is -1 and no thread starts; listening() then tells the test to
    // skip.
    Ipv6EchoUnit() {
        listener_ = ::socket(AF_INET6, SOCK_STREAM, 0);
        if (listener_ < 0) return;
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_addr = in6addr_loopback;
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener_, 1) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ::close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(address.sin6_port);
        // Serves a single client, byte by byte, until it closes. Either CR or LF ends a line, so
        // "echo\r\n" gives "echo" and then an empty line, which gets no answer.
        thread_ = std::thread([this] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char byte = 0;
            std::string line;
            while (::recv(client, &byte, 1, 0) == 1) {
                if (byte != '\r' && byte != '\n') {
                    line += byte;
                    continue;
                }
                // The 9 bytes are CR LF, the five of "echo." and CR LF. MSG_NOSIGNAL keeps a
                // client that has already gone from ending the test program with SIGPIPE.
                if (line == "echo") ::send(client, "\r\necho.\r\n", 9, MSG_NOSIGNAL);
                line.clear();
            }
            ::close(client);
        });
    }
    // The shutdown wakes a thread still blocked in accept(), and the descriptor is closed only
    // after the join, so the thread never uses a number that was given away. With a client
    // accepted, the join waits until that client closes.
    ~Ipv6EchoUnit() {
        if (listener_ >= 0) ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }
    bool listening() const { return listener_ >= 0; }
    uint16_t port() const { return port_; }

private:
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread thread_;
};

TEST_F(ConnectCancel, ConnectsToAnIpv6Address) {
    Ipv6EchoUnit six;
    if (!six.listening()) GTEST_SKIP() << "no IPv6 loopback here";
    // The brackets keep the colons of the address apart from the one before the port.
    ASSERT_EQ(link.connect("tcp://[::1]:" + std::to_string(six.port())), 0);
    EXPECT_EQ(link.disconnect(), 0);
}

} // namespace
} // namespace tarvo
