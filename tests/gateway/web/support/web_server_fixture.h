#pragma once
#include <gtest/gtest.h>

#include <QHttpServer>
#include <QWebSocket>
#include <functional>
#include <memory>
#include <optional>

#include "gateway/web/fleet_feed.h"
#include "gateway/web/panel_viewer_hub.h"
#include "gateway/web/support/fake_fleet.h"
#include "gateway/web/support/panel_thread.h"
#include "gateway/web/feed_sockets.h"

namespace tarvo::testing {

// A WebSocket client of the test, keeping all it received.
class TestClient {
public:
    // token goes out as "Authorization: Bearer <token>"; origin as Origin (none when empty).
    TestClient(const QString& origin = {});
    void open(const QUrl& url, const QString& token = QStringLiteral("operate"));

    QWebSocket socket;
    QList<QByteArray> binary;
    QStringList text;
    bool closed = false;
    bool opened = false;
};

// The web front on a loopback QHttpServer: the pages, the fleet feed of a
// fake fleet and the panel viewers of one real panel on its own thread.
// Admission by bearer token: "operate" works the panel, "watch" watches it,
// anything else is refused.
class WebServerFixture : public ::testing::Test {
    // The application exists before any member is made.
    struct App {
        App();
    } app_;

protected:
    static constexpr int kLimitMs = 10000;
    static inline const QString kUnit = QStringLiteral("Studio A");

    WebServerFixture();
    ~WebServerFixture() override;

    QString origin() const;
    QUrl url(const QString& pathAndQuery) const;
    QUrl panelUrl(int scale = 1) const;
    bool spinUntil(const std::function<bool()>& pred, int limitMs = kLimitMs);
    // Opens a client and waits until it is open or closed.
    std::unique_ptr<TestClient> connectClient(const QUrl& url, const QString& token = QStringLiteral("operate"),
                                              std::optional<QString> origin = std::nullopt);
    static std::optional<gateway::ViewerRights> admit(const QWebSocket& socket);
    // The feeds' routes on server, their sockets handed to hub and feed.
    static std::unique_ptr<gateway::FeedSockets> serveFeeds(QHttpServer& server, gateway::PanelViewerHub& hub,
                                                            gateway::FleetFeed& feed);

    // The panel of a session at the highest level, on the main menu.
    static void openSession(Panel& panel, gateway::WebPanel&);

    FakeFleet fleet{3};
    PanelThread unit{kUnit, {.setUp = &openSession}};
    QHttpServer server;
    gateway::PanelViewerHub hub{unit, &admit};
    gateway::FleetFeed feed{fleet, &admit};
    std::unique_ptr<gateway::FeedSockets> sockets;
    quint16 port = 0;
};

} // namespace tarvo::testing
