// The connect flow against the simulated unit, through the real panel and link.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "connection/connect_flow.h"
#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "app/support/panel_client.h"
#include "support/fake_connect.h"
#include "support/temp_folder.h"
#include "support/sim_process.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"

namespace tarvo {
namespace {

using testing::FakeConnectUi;
using testing::Log;
using testing::PanelClient;
using testing::SimProcess;

// A loopback port that nobody listens on.
int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The address starts zeroed, so sin_port is 0 and bind lets the kernel pick a free port.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // getsockname reads back the port the kernel picked. The socket is closed without ever
    // listening, so a later connect to that port is refused.
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // sin_port is in network byte order, so it is converted before it goes into an address string.
    return ntohs(a.sin_port);
}

// The panel's session parts with the connect flow on them.
struct ConnectFlowClient : PanelClient {
    ConnectFlowClient() : ui(log), flow(port, ui) {}
    Log log;
    FakeConnectUi ui;
    ConnectFlow flow;
};

// The unit's meters every 200 ms, with more options after.
std::vector<std::string> unitArgs(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--meter-ms", "200"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A macro and not a function, because ASSERT_TRUE returns only from the function it stands in.
// Here it has to end the test itself.
#define REQUIRE_SIM(sim) ASSERT_TRUE((sim).started()) << "tarvo-unit-sim did not start"

// Fills the caller's database with two entries for the same address that differ in name and
// password. The simulated unit accepts "tarvo" and refuses "not-it".
ConnectionDatabase& withUnit(ConnectionDatabase& db, const std::string& address) {
    db.add("Unit", "", "tarvo", 1, true, address, "");
    db.add("Unit wrong", "", "not-it", 1, true, address, "");
    return db;
}

TEST(ConnectFlowWithUnit, SavedTcpEntryConnectsAndWrongPasswordDisconnects) {
    SimProcess sim(unitArgs());
    REQUIRE_SIM(sim);
    ConnectionDatabase db;
    withUnit(db, sim.address());
    ConnectFlowClient client;
    EXPECT_EQ(client.flow.connectByName(db, "Unit"), 1);
    EXPECT_TRUE(client.ui.messages.empty());
    EXPECT_TRUE(client.link.isConnected());
    EXPECT_EQ(client.panel.connectResult(), 0);
    EXPECT_EQ(client.link.unitStyle(), "FM7.5");
    client.link.logout();
    client.link.disconnect();

    EXPECT_EQ(client.flow.connectByName(db, "Unit wrong"), 1);
    EXPECT_EQ(client.ui.messages, std::vector<std::string>{"Invalid password."});
    EXPECT_EQ(client.panel.sessionResult(), -2);
    EXPECT_FALSE(client.link.isConnected());
}

TEST(ConnectFlowWithUnit, OtherStyleIsRefusedAndDisconnected) {
    SimProcess sim(unitArgs({"--style", "XX9.9", "--log-no-meters"}));
    REQUIRE_SIM(sim);
    ConnectionDatabase db;
    withUnit(db, sim.address());
    ConnectFlowClient client;
    client.flow.connectByName(db, "Unit");
    ASSERT_EQ(client.ui.messages.size(), 1u);
    EXPECT_EQ(client.ui.messages[0], connect_text::unsupportedStyle({"FM7.5", "AM7.5"}, client.link.unitStyle()));
    EXPECT_NE(client.ui.messages[0].find("Style(s) FM7.5, AM7.5."), std::string::npos);
    EXPECT_EQ(client.panel.sessionResult(), -25);
    EXPECT_FALSE(client.link.isConnected());
    // The unit had logged the client in: it was logged out before the line closed.
    const std::string transcript = testing::TempFolder::read(sim.transcriptPath());
    EXPECT_NE(transcript.find(R"("line":"logout")"), std::string::npos) << transcript.substr(0, 2000);
}

TEST(ConnectFlowWithUnit, UnitClosingDuringLoginIsABadLinkNotAnotherStyle) {
    SimProcess sim(unitArgs({"--drop-on", "versioninfo"}));
    REQUIRE_SIM(sim);
    ConnectionDatabase db;
    withUnit(db, sim.address());
    ConnectFlowClient client;
    EXPECT_EQ(client.flow.connectByName(db, "Unit"), 1);
    EXPECT_EQ(client.ui.messages, std::vector<std::string>{"Bad link to Tarvo. Disconnecting..."});
    EXPECT_EQ(client.panel.sessionResult(), result::LinkLost);
    EXPECT_FALSE(client.link.isConnected());
    EXPECT_FALSE(client.flow.lastAttemptTimedOut());
}

TEST(ConnectFlowWithUnit, APasswordTooLongToSendIsRefusedWithoutSendingIt) {
    SimProcess sim(unitArgs({"--log-no-meters"}));
    REQUIRE_SIM(sim);
    ConnectionDatabase db;
    db.add("Long", "", std::string(10000, 'p'), 1, true, sim.address(), "");
    ConnectFlowClient client;
    EXPECT_EQ(client.flow.connectByName(db, "Long"), 1);
    EXPECT_EQ(client.ui.messages, std::vector<std::string>{connect_text::kPasswordNotSendable});
    EXPECT_EQ(client.panel.sessionResult(), result::InvalidArgument);
    EXPECT_FALSE(client.link.isConnected());
    const std::string transcript = testing::TempFolder::read(sim.transcriptPath());
    EXPECT_NE(transcript.find(R"("line":"echo")"), std::string::npos) << transcript.substr(0, 2000);
    EXPECT_EQ(transcript.find("fplogin"), std::string::npos) << transcript.substr(0, 2000);
}

TEST(ConnectFlowWithUnit, SecondUserIsTurnedAway) {
    SimProcess sim(unitArgs());
    REQUIRE_SIM(sim);
    ConnectionDatabase db;
    withUnit(db, sim.address());
    ConnectFlowClient first;
    first.flow.connectByName(db, "Unit");
    ASSERT_TRUE(first.link.isConnected());
    ConnectFlowClient second;
    second.flow.connectByName(db, "Unit");
    EXPECT_EQ(second.ui.messages,
              std::vector<std::string>{"Another user is connected to Tarvo over TCP/IP. Unable to connect.\n"
                                       "A Tarvo gateway may hold the unit; it can be released from the gateway (POST "
                                       "/api/v1/units/NAME/release)."});
    EXPECT_FALSE(second.link.isConnected());
    EXPECT_TRUE(first.link.isConnected());
}

TEST(ConnectFlowWithUnit, UnreachableAddressCannotBeOpened) {
    ConnectionDatabase db;
    const std::string address = "127.0.0.1:" + std::to_string(closedPort());
    db.add("Nobody", "", "pw", 1, true, address, "");
    ConnectFlowClient client;
    EXPECT_EQ(client.flow.connectByName(db, "Nobody"), 1);
    EXPECT_EQ(client.ui.messages, std::vector<std::string>{"The specified port can not be opened.\n" + address +
                                                           " refused the connection: nothing listens on that port."});
    EXPECT_EQ(client.panel.sessionResult(), -1);
}

// The link resolves the name; the message keeps its first line and names
// the host under it.
TEST(ConnectFlowWithUnit, ANameThatDoesNotResolveIsNamed) {
    ConnectionDatabase db;
    db.add("Nowhere", "", "pw", 1, true, "nosuchhost.invalid", "");
    ConnectFlowClient client;
    EXPECT_EQ(client.flow.connectByName(db, "Nowhere"), 1);
    ASSERT_EQ(client.ui.messages.size(), 1u);
    const std::string& message = client.ui.messages[0];
    EXPECT_EQ(message.rfind("The specified port can not be opened.\nThe host name nosuchhost.invalid ", 0), 0u)
        << message;
    EXPECT_EQ(client.panel.sessionResult(), result::Refused);
}

TEST(ConnectFlowWithUnit, ASavedEntryReachesTheUnitByName) {
    SimProcess sim(unitArgs());
    REQUIRE_SIM(sim);
    ConnectionDatabase db;
    withUnit(db, "localhost:" + std::to_string(sim.port()));
    ConnectFlowClient client;
    EXPECT_EQ(client.flow.connectByName(db, "Unit"), 1);
    EXPECT_TRUE(client.ui.messages.empty());
    EXPECT_TRUE(client.link.isConnected());
    EXPECT_EQ(client.ui.target, "Connecting to Unit (localhost:" + std::to_string(sim.port()) + ")");
}

} // namespace
} // namespace tarvo
