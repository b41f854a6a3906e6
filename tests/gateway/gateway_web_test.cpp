// The real gateway's web front: the pages and the two WebSockets, each
// checking the page's origin, with a simulated unit behind it.
#include <signal.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QWebSocket>
#include <gtest/gtest.h>
#include <memory>

#include "gateway/support/gateway_process.h"
#include "gateway/support/gateway_queries.h"
#include "gateway/support/unit_fleet.h"

namespace tarvo::testing {
namespace {

// 1008 is a WebSocket close code and is compared with closeCode(); 426 and 200 are HTTP statuses
// and are compared with an answer's status.
constexpr int kPolicyViolation = 1008;
constexpr int kUpgradeRequired = 426;
constexpr int kOk = 200;

// One WebSocket to the gateway with the Origin a page of origin would send.
struct Client {
    // The handlers are connected here, before a test calls open(), so no message is missed. They
    // capture this, so a Client has to stay at its address. They run while the event loop turns,
    // which in these tests happens inside waitUntil(), so the plain fields need no lock.
    explicit Client(const QString& origin) : socket(origin) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& m) { text.push_back(m); });
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray&) { ++binary; });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
    }
    QWebSocket socket;
    std::vector<QString> text;
    int binary = 0;
    bool closed = false;
};

class GatewayWeb : public ::testing::Test {
protected:
    // All GatewayWeb tests share this one gateway and unit, so a test must leave the config and
    // the link as it found them. The fleet comes first because its config names the port the
    // simulated unit already has.
    static void SetUpTestSuite() {
        ensureQtApp();
        fleet_ = std::make_unique<UnitFleet>(QStringList{kStudioA});
        gateway_ = std::make_unique<GatewayProcess>(fleet_->writeConfig());
        ASSERT_TRUE(gateway_->started()) << gateway_->log().toStdString();
        ASSERT_TRUE(waitForState(*gateway_, kStudioA, "connected"));
    }
    // The reverse of the set-up: the gateway is stopped while the unit it is linked to still runs.
    static void TearDownTestSuite() {
        gateway_.reset();
        fleet_.reset();
    }
    // The config asks for port 0, so the real port is known only once the gateway has started.
    static QString ownOrigin() { return QStringLiteral("http://127.0.0.1:%1").arg(gateway_->port()); }
    static QUrl socketUrl(const QString& path) {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(gateway_->port()).arg(path));
    }

    static std::unique_ptr<UnitFleet> fleet_;
    static std::unique_ptr<GatewayProcess> gateway_;
};

std::unique_ptr<UnitFleet> GatewayWeb::fleet_;
std::unique_ptr<GatewayProcess> GatewayWeb::gateway_;

// The tests pick these by position: 0 is the fleet's stream, read as text messages, and 1 is a
// unit's panel, read as binary ones.
const char* const kFeedPaths[] = {"/api/v1/stream", "/api/v1/units/Studio%20A/panel?scale=1"};

// The close code alone is not enough: the counters show that neither feed handed over any data
// before it closed the socket. Each path gets a new Client, so nothing is carried over from the
// one before.
TEST_F(GatewayWeb, ASocketFromAnotherSiteIsClosedAsAPolicyViolation) {
    for (const char* path : kFeedPaths) {
        SCOPED_TRACE(path);
        Client client(QStringLiteral("http://elsewhere.example"));
        client.socket.open(socketUrl(QString::fromLatin1(path)));
        ASSERT_TRUE(waitUntil([&] { return client.closed; }));
        EXPECT_EQ(static_cast<int>(client.socket.closeCode()), kPolicyViolation);
        EXPECT_TRUE(client.text.empty());
        EXPECT_EQ(client.binary, 0);
    }
}

TEST_F(GatewayWeb, ThePagesOwnSocketsGetTheFleetAndThePanel) {
    Client fleet(ownOrigin());
    fleet.socket.open(socketUrl(QString::fromLatin1(kFeedPaths[0])));
    ASSERT_TRUE(waitUntil([&] { return !fleet.text.empty(); }));
    // The first message is a single JSON object about one unit, and with a fleet of one that has
    // to be Studio A.
    const QJsonObject unit = QJsonDocument::fromJson(fleet.text.front().toUtf8()).object();
    EXPECT_EQ(unit.value("name").toString(), kStudioA);
    EXPECT_TRUE(unit.contains("link"));

    Client panel(ownOrigin());
    panel.socket.open(socketUrl(QString::fromLatin1(kFeedPaths[1])));
    // The whole picture first: the meters and the controls pane.
    ASSERT_TRUE(waitUntil([&] { return panel.binary >= 2 || panel.closed; }));
    // The wait above also ends on a close, so a refused socket fails here at once and not after
    // the 30 s timeout.
    EXPECT_FALSE(panel.closed);
}

TEST_F(GatewayWeb, ServesThePagesAndRefusesAPlainRequestOnASocketPath) {
    struct Case {
        const char* path;
        int status;
        const char* contains;
    };
    // The last two paths are the ones that take sockets in the other tests. Asked for without an
    // upgrade, they have to answer 426 with a body that names WebSocket.
    const Case cases[] = {
        {"/", kOk, "<html"},
        {"/unit/Studio%20A", kOk, "<canvas"},
        {"/api/v1/stream", kUpgradeRequired, "WebSocket"},
        {"/api/v1/units/Studio%20A/panel", kUpgradeRequired, "WebSocket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpAnswer answer = gateway_->get(QString::fromLatin1(c.path));
        EXPECT_EQ(answer.status, c.status);
        EXPECT_TRUE(answer.body.contains(c.contains));
    }
    // The API is still there beside the pages.
    EXPECT_EQ(gateway_->get(QStringLiteral("/api/v1/units/Studio%20A")).json().value("name").toString(), kStudioA);
}

// Runs its own gateway because it rewrites the config, which would disturb the tests that share
// one. The gateway is declared after the fleet and so is destroyed before it.
TEST(GatewayWebReload, APanelViewerOfAUnitWhoseConfigChangedIsToldToComeAgain) {
    ensureQtApp();
    constexpr int kGoingAway = 1001;
    UnitFleet fleet({kStudioA});
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started()) << gateway.log().toStdString();
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected"));
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(gateway.port());
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1%2").arg(gateway.port()).arg(QLatin1String(kFeedPaths[1])));
    Client viewer(origin);
    viewer.socket.open(url);
    ASSERT_TRUE(waitUntil([&] { return viewer.binary >= 2; }));

    // A changed config replaces the unit's worker and panel.
    fleet.unit(kStudioA).extra = QStringLiteral("alarm_silence_seconds=45\n");
    // Writes to the same path the gateway was started with. This has to be done before SIGHUP, or
    // the gateway would read the old text again.
    fleet.writeConfig();
    gateway.signal(SIGHUP);
    ASSERT_TRUE(waitUntil([&] { return viewer.closed; }));
    EXPECT_EQ(static_cast<int>(viewer.socket.closeCode()), kGoingAway);

    // The viewer's close shows that the old panel is gone; the second client waits for the unit's
    // link to be back, then uses the same URL to show that a returning page gets a full picture
    // again.
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected"));
    Client again(origin);
    again.socket.open(url);
    EXPECT_TRUE(waitUntil([&] { return again.binary >= 2; }));
}

} // namespace
} // namespace tarvo::testing
