// The connect flow of the real program, with its "Connecting..." window and
// its waits, against the simulated unit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/main_window.h"
#include "connection/qt/connecting_window.h"
#include "link/result_codes.h"
#include "platform/qt/dialog_controls.h"
#include "support/silent_peer.h"
#include "tables/dialog_ids.h"
#include "connection/connect_flow.h"
#include "connection/connection_database.h"
#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/panel.h"
#include "support/fake_link_clock.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

class ConnectFlowGui : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        messages_.clear(); // the start-up's note on the missing connection file
    }
    // A saved TCP entry "Studio" for address, with password, tried once.
    int connectTo(const std::string& address, const std::string& password = "tarvo") {
        // The database lives only for this call, so each attempt starts with "Studio" as its
        // single added entry.
        ConnectionDatabase db;
        ConnectionEntry entry;
        entry.name = "Studio";
        entry.useEthernet = true;
        entry.ipAddress = address;
        entry.password = password;
        db.add(entry);
        // The result is 1 for the failed and cancelled attempts below as well, so it does not tell
        // whether a session came up. The tests read sessionResult() for that, where 0 means a
        // session.
        return shell_->connectFlow().connectByName(db, "Studio");
    }
    // With no message or several, the placeholder makes a comparison fail with a readable text,
    // and messages_[0] is never read from an empty list.
    std::string onlyMessage() const {
        return messages_.size() == 1 ? messages_[0].first : std::string("<none or many>");
    }
};

TEST_F(ConnectFlowGui, ASavedTcpEntryBringsTheSessionUp) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    EXPECT_EQ(connectTo(unit.address()), 1);
    // The session may still be starting when connectTo() returns, so its result is waited for.
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }));
    EXPECT_EQ(title(), "Tarvo Remote: Studio, Level 2, Style FM7.5");
    EXPECT_TRUE(messages_.empty());
    shell_->command(menu::Disconnect); // while the unit is still there to answer the logout
}

// One way for an attempt to fail: how the simulated unit is started, the password sent, and the
// beginning of the message expected. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct Failure {
    const char* name;
    std::vector<std::string> unitArgs;
    const char* password;
    const char* message;
};

class ConnectFailures : public ConnectFlowGui, public ::testing::WithParamInterface<Failure> {};

TEST_P(ConnectFailures, SayWhyAndLeaveTheWindowDisconnected) {
    const Failure& f = GetParam();
    SimProcess unit(f.unitArgs);
    ASSERT_TRUE(unit.started());
    // The link's limits pass as soon as the link waits on them.
    FakeLinkClock clock;
    // The clock is declared before the two objects that are handed it. Locals are destroyed in
    // reverse order, so the driver goes first, then this one, and the clock outlasts both.
    FakeClockInUse inUse(*shell_->panel().link(), clock);
    FakeClockDriver driver(clock);
    EXPECT_EQ(connectTo(unit.address(), f.password), 1);
    // Leaves time for a further message to arrive; a second one would turn onlyMessage() into the
    // placeholder and fail the check below.
    spin(200);
    // rfind() from position 0 finds the text only at the very start, so the message may go on
    // after the expected words.
    EXPECT_EQ(onlyMessage().rfind(f.message, 0), 0u) << onlyMessage();
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    EXPECT_FALSE(shell_->panel().link()->isConnected());
    EXPECT_TRUE(shell_->menu().isEnabled(menu::Connect));
}

INSTANTIATE_TEST_SUITE_P(
    Unit, ConnectFailures,
    ::testing::Values(Failure{"WrongPassword", {}, "not-it", "Invalid password."},
                      Failure{"OtherStyle",
                              {"--style", "XX9.9"},
                              "tarvo",
                              "This version of remote supports only Tarvo, Style(s) FM7.5, AM7.5."},
                      Failure{"NoLoginAnswer", {"--stall-on", "fplogin"}, "tarvo", "Unable to connect."},
                      Failure{"UnitClosesAtVersionRequest",
                              {"--drop-on", "versioninfo"},
                              "tarvo",
                              "Bad link to Tarvo. Disconnecting..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConnectFlowGui, ASecondUserIsToldTheUnitIsBusy) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    // Somebody else holds the unit.
    int other = ::socket(AF_INET, SOCK_STREAM, 0);
    // A plain socket is enough to occupy the unit: it connects and never logs in. It has to stay
    // open until the checks are done, since closing it would end the other user's connection.
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(unit.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(other, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    // The unit runs as its own process and needs a moment to take the first connection before the
    // second one arrives.
    spin(200);
    EXPECT_EQ(connectTo(unit.address()), 1);
    EXPECT_EQ(
        onlyMessage(),
        "Another user is connected to Tarvo over TCP/IP. Unable to connect.\n"
        "A Tarvo gateway may hold the unit; it can be released from the gateway (POST /api/v1/units/NAME/release).");
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    ::close(other);
}

TEST_F(ConnectFlowGui, AnAddressNobodyListensOnCannotBeOpened) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system choose a free one at bind(). getsockname() then
    // reads the number back, and closing the socket leaves an address that refuses connections.
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    socklen_t len = sizeof at;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&at), &len);
    // The port is stored in network byte order and must be turned round before it goes into the
    // text.
    const int port = ntohs(at.sin_port);
    ::close(probe); // nothing listens there now
    const std::string address = "127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(connectTo(address), 1);
    EXPECT_EQ(onlyMessage(), "The specified port can not be opened.\n" + address +
                                 " refused the connection: nothing listens on that port.");
}

ConnectingWindow* shownConnectingWindow() {
    // The list of top-level widgets holds hidden windows too, hence the test for visibility.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<ConnectingWindow*>(w); window && window->isVisible()) return window;
    return nullptr;
}

// A peer that accepts and never answers would hold the attempt for the
// handshake's whole limit; Cancel ends it at once, says nothing, and the next
// attempt reaches the unit.
TEST_F(ConnectFlowGui, CancelEndsAnAttemptAtAPeerThatNeverAnswers) {
    SilentPeer peer;
    QString shownTarget;
    bool pressed = false;
    QTimer watcher;
    // connectTo() returns only when the attempt is over, so Cancel has to be pressed from a timer
    // that fires while the attempt waits.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        ConnectingWindow* window = shownConnectingWindow();
        // Presses once only, and not before the peer has heard from the link, so that the attempt
        // is under way when it is cancelled.
        if (pressed || !window || !peer.heard()) return;
        // Read before the click, because the window goes away with the attempt.
        shownTarget = window->targetText();
        pressed = true;
        findControl<QPushButton>(window, dialog_ids::kCancel)->click();
    });
    watcher.start(10);
    EXPECT_EQ(connectTo(peer.address()), 1);
    watcher.stop();
    // Without the click the attempt ended some other way, and the checks below would say nothing
    // about Cancel.
    ASSERT_TRUE(pressed);
    EXPECT_EQ(shownTarget.toStdString(), "Connecting to Studio (" + peer.address() + ")");
    EXPECT_EQ(shell_->panel().sessionResult(), result::Cancelled) << "ended by Cancel, not by the handshake's limit";
    EXPECT_EQ(shownConnectingWindow(), nullptr);
    EXPECT_TRUE(messages_.empty()) << onlyMessage();
    EXPECT_FALSE(shell_->panel().link()->isConnected());

    // The same shell tries again, which shows that the cancelled attempt left nothing behind that
    // blocks a new one.
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    EXPECT_EQ(connectTo(unit.address()), 1);
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }));
    shell_->command(menu::Disconnect);
}

// When the window gives up, the link stops too, instead of running out the
// handshake's own limit behind the message.
TEST_F(ConnectFlowGui, TheWindowGivingUpStopsTheLink) {
    SilentPeer peer;
    // So few steps make the window's wait run out well before the handshake's limit.
    shell_->connectFlow().setAnimationSteps(2);
    EXPECT_EQ(connectTo(peer.address()), 1);
    EXPECT_EQ(onlyMessage(), "Timeout waiting for response from Tarvo.");
    // The two results differ on purpose: the session reports the window's timeout, while the link
    // records that it was stopped from outside and did not reach a limit of its own.
    EXPECT_EQ(shell_->panel().sessionResult(), result::Timeout);
    EXPECT_EQ(shell_->panel().link()->lastConnectFailure().cause, ConnectCause::Cancelled);
    EXPECT_FALSE(shell_->panel().link()->isConnected());
}

} // namespace
} // namespace tarvo::testing
