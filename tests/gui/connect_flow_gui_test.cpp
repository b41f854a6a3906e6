// The connect flow of the real program, with its "Connecting..." window and
// its waits, against the simulated unit.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/main_window.h"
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
        ConnectionDatabase db;
        ConnectionEntry entry;
        entry.name = "Studio";
        entry.useEthernet = true;
        entry.ipAddress = address;
        entry.password = password;
        db.add(entry);
        return shell_->connectFlow().connectByName(db, "Studio");
    }
    std::string onlyMessage() const {
        return messages_.size() == 1 ? messages_[0].first : std::string("<none or many>");
    }
};

TEST_F(ConnectFlowGui, ASavedTcpEntryBringsTheSessionUp) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    EXPECT_EQ(connectTo(unit.address()), 1);
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }));
    EXPECT_EQ(title(), "Tarvo Remote: Studio, Level 2, Style FM7.5");
    EXPECT_TRUE(messages_.empty());
    shell_->command(menu::Disconnect); // while the unit is still there to answer the logout
}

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
    FakeClockInUse inUse(*shell_->panel().link(), clock);
    FakeClockDriver driver(clock);
    EXPECT_EQ(connectTo(unit.address(), f.password), 1);
    spin(200);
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
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(unit.port()));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(other, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    spin(200);
    EXPECT_EQ(connectTo(unit.address()), 1);
    EXPECT_EQ(onlyMessage(), "Another user is connected to Tarvo over TCP/IP. Unable to connect.");
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    ::close(other);
}

TEST_F(ConnectFlowGui, AnAddressNobodyListensOnCannotBeOpened) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    socklen_t len = sizeof at;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&at), &len);
    const int port = ntohs(at.sin_port);
    ::close(probe); // nothing listens there now
    EXPECT_EQ(connectTo("127.0.0.1:" + std::to_string(port)), 1);
    EXPECT_EQ(onlyMessage(), "The specified port can not be opened.");
}

} // namespace
} // namespace tarvo::testing
