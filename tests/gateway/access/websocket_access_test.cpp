/*
 * Checks that the WebSocket feed takes its caller's identity from the headers of the upgrade
 * request. Server and client share a thread, so the loop in firstMessage() drives both sides. One
 * login supplies a session cookie and a bearer token, and each has to work without the other.
 */
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/give_up.h"
#include "gateway/access/support/guarded_server.h"
#include "gateway/access/support/login.h"
#include "gateway/access/support/test_accounts.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebSocket>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

// Opens a WebSocket with `headers` and returns the first text message, or
// empty when the server closes the socket first.
QString firstMessage(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers) {
    QWebSocket socket;
    QString message;
    QEventLoop loop;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &loop, [&](const QString& text) {
        message = text;
        loop.quit();
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(testing::kGiveUpMs, &loop, &QEventLoop::quit);
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    // Opened only after the handlers are connected, so neither a message nor a close can be
    // missed.
    socket.open(request);
    loop.exec();
    return message;
}

TEST(WebSocketAccess, TheFeedKnowsTheSessionOfItsUpgradeRequest) {
    testing::coreApp();
    testing::GuardedServer server(AccessControl::Options{testing::testAccounts()});
    const testing::HttpAnswer login =
        testing::logIn(server.url("/api/v1/login"), "otto", testing::passwordOf("otto"), true);
    ASSERT_EQ(login.status, 200);
    const QString feed = QStringLiteral("ws://127.0.0.1:%1/api/v1/stream").arg(server.port());
    // Keeps the name=value pair and drops the attributes after the first semicolon, which a client
    // does not send back.
    const QByteArray cookie = login.header("Set-Cookie").split(';').first();

    EXPECT_EQ(firstMessage(feed, {{"Cookie", cookie}}), "otto operator");
    EXPECT_EQ(firstMessage(feed, {{"Authorization", testing::bearer(login)}}), "otto operator");
    EXPECT_EQ(firstMessage(feed, {}), "");
    // A session value that no login gave out must be turned away just like a request without
    // credentials.
    EXPECT_EQ(firstMessage(feed, {{"Cookie", "tarvo_session=" + QByteArray(64, 'f')}}), "");
}

} // namespace
} // namespace tarvo::gateway
