/*
 * Requests each path of a table over real HTTP from the fixture's loopback server and compares the
 * answer with the row. A row with status 200 must have the expected type and text and no inline
 * script or style; a 404 from the page routes must still carry both security headers. The shared
 * fixture has the server listening before the test body runs.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "gateway/web/static_files.h"
#include "gateway/web/support/web_server_fixture.h"

namespace tarvo::testing {
namespace {

struct PageCase {
    const char* path;
    int status;
    const char* contentType; // start of it
    const char* contains;
    // False for a path that matches no registered route; then only the status is compared.
    bool ours = true;
};

class StaticPages : public WebServerFixture, public ::testing::WithParamInterface<PageCase> {};

TEST_P(StaticPages, AreServedWithAStrictContentSecurityPolicy) {
    const PageCase& c = GetParam();
    QNetworkAccessManager net;
    // The path is filled in after the port, so its own %20 is not taken for a place marker.
    QNetworkReply* reply =
        net.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(c.path))));
    ASSERT_TRUE(spinUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status) << c.path;
    if (!c.ours) return; // the server's own answer to a path of no route
    EXPECT_EQ(reply->rawHeader("Content-Security-Policy"), QByteArray(gateway::StaticFiles::kContentSecurityPolicy))
        << c.path;
    EXPECT_EQ(reply->rawHeader("X-Content-Type-Options"), "nosniff") << c.path;
    const QByteArray body = reply->readAll();
    // Deletion waits for the event loop, which does not run again in this body, so the header can
    // still be read below.
    reply->deleteLater();
    if (c.status == 200) {
        EXPECT_TRUE(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(c.contentType)) << c.path;
        EXPECT_TRUE(body.contains(c.contains)) << c.path;
        // No inline script or style that the policy would have to allow.
        EXPECT_FALSE(body.contains("<script>")) << c.path;
        EXPECT_FALSE(body.contains("style=")) << c.path;
        EXPECT_FALSE(body.contains("onclick")) << c.path;
    }
}

// In the last path %2F stays encoded, so the client does not resolve the dots itself and the
// server sees them.
INSTANTIATE_TEST_SUITE_P(Paths, StaticPages,
                         ::testing::Values(PageCase{"/", 200, "text/html", "/static/fleet.js"},
                                           PageCase{"/unit/Studio%20A", 200, "text/html", "/static/panel.js"},
                                           PageCase{"/static/fleet.js", 200, "text/javascript",
                                                    "requestAnimationFrame"},
                                           PageCase{"/static/panel.js", 200, "text/javascript", "createImageBitmap"},
                                           PageCase{"/static/app.css", 200, "text/css", ".tile"},
                                           PageCase{"/static/CMakeLists.txt", 404, "", ""},
                                           PageCase{"/static/..%2Fstatic_files.cpp", 404, "", "", false}));

} // namespace
} // namespace tarvo::testing
