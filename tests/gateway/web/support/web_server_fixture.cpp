/*
 * Stands up the web front for a test: page and feed routes go onto one HTTP server, which then
 * listens on a loopback port, and WebSocket clients connect to it and collect what arrives. The
 * unit's panel lives on its own thread, while server and clients share the test's thread, so
 * nothing moves between them unless the test spins the event loop.
 */
#include "gateway/web/support/web_server_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNetworkRequest>

#include "gateway/web/feed_routes.h"
#include "gateway/web/static_files.h"
#include "panel/panel.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"

namespace tarvo::testing {

TestClient::TestClient(const QString& origin) : socket(origin) {
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& m) { binary.push_back(m); });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& m) { text.push_back(m); });
    QObject::connect(&socket, &QWebSocket::connected, [this] { opened = true; });
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closed = true; });
}

void TestClient::open(const QUrl& url, const QString& token) {
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    socket.open(request);
}

WebServerFixture::App::App() { qtApp(); }

WebServerFixture::WebServerFixture() {
    gateway::StaticFiles::serve(server);
    sockets = serveFeeds(server, hub, feed);
    // Port 0 lets the system pick a free one, so parallel runs do not collide. The routes are in
    // place before the first request can come.
    port = server.listen(QHostAddress::LocalHost, 0);
    EXPECT_NE(port, 0);
}

// Members go in reverse order of declaration: the sockets before the feed and hub they were given,
// and the hub before the unit it uses.
WebServerFixture::~WebServerFixture() = default;

std::unique_ptr<gateway::FeedSockets> WebServerFixture::serveFeeds(QHttpServer& server, gateway::PanelViewerHub& hub,
                                                                   gateway::FleetFeed& feed) {
    gateway::routeFeeds(server);
    return std::make_unique<gateway::FeedSockets>(server, hub, feed);
}

// Runs on the unit's thread as its setUp step, after the base pages are built.
void WebServerFixture::openSession(Panel& panel, gateway::WebPanel&) {
    constexpr int kEngineerLevel = 3;
    panel.security().setLevel(kEngineerLevel);
    panel.setSessionResult(0);
    panel.goToPage(page_id::MainMenu, PageEntry::Direct);
    panel.drawMeterStrip();
    panel.drawPanel();
}

std::optional<gateway::ViewerRights> WebServerFixture::admit(const QWebSocket& socket) {
    const QByteArray auth = socket.request().rawHeader("Authorization");
    // The whole header must match; a missing one reads as empty and is refused.
    if (auth == "Bearer operate") return gateway::ViewerRights{QStringLiteral("op"), true};
    if (auth == "Bearer watch") return gateway::ViewerRights{QStringLiteral("viewer"), false};
    return std::nullopt;
}

QString WebServerFixture::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

QUrl WebServerFixture::url(const QString& pathAndQuery) const {
    return QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(pathAndQuery));
}

QUrl WebServerFixture::panelUrl(int scale) const {
    // Only %1 is replaced, being the lowest marker; %20 stays as the encoded space.
    return url(QStringLiteral("/api/v1/units/Studio%20A/panel?scale=%1").arg(scale));
}

bool WebServerFixture::spinUntil(const std::function<bool()>& pred, int limitMs) {
    // Qualified, because the plain name would find this member and recurse.
    return testing::spinUntil(pred, limitMs);
}

std::unique_ptr<TestClient> WebServerFixture::connectClient(const QUrl& url, const QString& token,
                                                            std::optional<QString> originHeader) {
    auto client = std::make_unique<TestClient>(originHeader.value_or(origin()));
    client->open(url, token);
    // This also returns at the time limit, so a test must check opened or closed itself.
    spinUntil([&] { return client->opened || client->closed; });
    return client;
}

} // namespace tarvo::testing
