// The API server's routes hand a WebSocket upgrade of a feed path on to
// whoever takes the server's WebSocket connections, and answer a plain
// request of the same path like the rest of the API.
#include <QHttpServer>
#include <QWebSocket>
#include <gtest/gtest.h>
#include <memory>

#include "gateway/access/access_control.h"
#include "gateway/access/bounded_listen.h"
#include "gateway/api_server.h"
#include "gateway/fleet.h"
#include "gateway/support/gateway_process.h"

namespace tarvo::gateway {
namespace {

using testing::HttpAnswer;
using testing::HttpCall;
using testing::waitUntil;

constexpr int kAnswerMs = 20000;

class FeedRoutes : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureQtApp();
        api_.install(http_);
        QObject::connect(&http_, &QAbstractHttpServer::newWebSocketConnection, [this] {
            while (http_.hasPendingWebSocketConnections()) taken_.push_back(http_.nextPendingWebSocketConnection());
        });
        const BoundedListen listening = listenBounded(http_, QHostAddress(QHostAddress::LocalHost), 0, std::nullopt);
        ASSERT_TRUE(listening.error.isEmpty()) << listening.error.toStdString();
        port_ = listening.port;
    }

    // Opens a WebSocket on `path`; the path of the socket the server handed on, or "" when none came.
    QString upgrade(const QString& path) {
        QWebSocket client;
        const size_t before = taken_.size();
        client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port_).arg(path)));
        const bool handedOn = waitUntil(
            [&] { return taken_.size() > before || client.state() == QAbstractSocket::UnconnectedState; }, kAnswerMs);
        if (!handedOn || taken_.size() == before) return {};
        return taken_.back()->requestUrl().path(QUrl::FullyEncoded);
    }

    HttpAnswer get(const QString& path) {
        return testing::exchange(
            HttpCall{"GET", QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path), {}, {}, {}});
    }

    Fleet fleet_{QString()};
    AccessControl access_{AccessControl::Options{}};
    QHttpServer http_;
    ApiServer api_{fleet_, access_};
    std::vector<std::unique_ptr<QWebSocket>> taken_;
    quint16 port_ = 0;
};

TEST_F(FeedRoutes, AnUpgradeOfAFeedPathIsHandedOn) {
    for (const QString path : {QStringLiteral("/api/v1/stream"), QStringLiteral("/api/v1/units/Studio%20A/panel")})
        EXPECT_EQ(upgrade(path), path);
}

TEST_F(FeedRoutes, AnUpgradeOfAnyOtherPathIsNot) {
    for (const QString path : {QStringLiteral("/api/v1/units"), QStringLiteral("/api/v1/units/A/panel/more")})
        EXPECT_EQ(upgrade(path), QString()) << path.toStdString();
}

TEST_F(FeedRoutes, APlainRequestOfAFeedPathIsAnsweredAsTheApiDoes) {
    for (const QString path : {QStringLiteral("/api/v1/stream"), QStringLiteral("/api/v1/units/A/panel")}) {
        const HttpAnswer answer = get(path);
        EXPECT_EQ(answer.status, 426) << path.toStdString();
        EXPECT_EQ(answer.errorCode(), "bad_request");
    }
    EXPECT_EQ(get(QStringLiteral("/api/v1/units")).status, 200);
}

} // namespace
} // namespace tarvo::gateway
