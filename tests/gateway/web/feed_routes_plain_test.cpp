// The feeds' routes on a server without the API: an upgrade becomes a
// WebSocket, any other request of a feed path is told to upgrade.
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <memory>

#include "gateway/web/support/web_server_fixture.h"

namespace tarvo::testing {
namespace {

constexpr int kUpgradeRequired = 426;

class FeedRoutesWithoutApi : public WebServerFixture {
protected:
    int statusOfGet(const QString& path) {
        QNetworkAccessManager http;
        std::unique_ptr<QNetworkReply> reply(
            http.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)))));
        spinUntil([&] { return reply->isFinished(); });
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }
};

TEST_F(FeedRoutesWithoutApi, APlainRequestOfAFeedPathIsToldToUpgrade) {
    for (const QString path : {QStringLiteral("/api/v1/stream"), QStringLiteral("/api/v1/units/Studio%20A/panel")})
        EXPECT_EQ(statusOfGet(path), kUpgradeRequired) << path.toStdString();
}

TEST_F(FeedRoutesWithoutApi, AnUpgradeOfAFeedPathIsAWebSocket) {
    for (const QString path : {QStringLiteral("/api/v1/stream"), QStringLiteral("/api/v1/units/Studio%20A/panel")}) {
        auto client = connectClient(url(path));
        EXPECT_TRUE(client->opened) << path.toStdString();
    }
}

} // namespace
} // namespace tarvo::testing
