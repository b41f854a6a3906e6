/*
 * Checks the size bounds on request headers and bodies by sending raw bytes to a server with small
 * limits. The helpers build a GET with optional padding and a login POST with a body of a chosen
 * size. Tests then send these whole or cut into chunks, because the bounds must hold however the
 * bytes arrive: 431 for the header, 413 for the body.
 */
#include "gateway/access/request_limits.h"
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/guarded_server.h"
#include "gateway/access/support/raw_client.h"
#include "gateway/access/support/test_accounts.h"

#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

// The header bound is 1024 bytes and the body bound 4096. The body bound must stay the larger by
// more than 100, or the test with the split header end would exceed it.
constexpr RequestLimits kSmallLimits{1024, 4096};

using testing::sendRaw;

// Extra headers must bring their own line ends; the last one added here is the blank line that
// ends the header.
QByteArray getRequest(const QByteArray& extraHeaders = {}) {
    return "GET /api/v1/units HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

QByteArray loginRequest(qsizetype bodyBytes) {
    const QByteArray body(bodyBytes, ' ');
    return "POST /api/v1/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

class RequestLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::coreApp();
        // Without accounts the units can be read without logging in, so a 200 or an error depends
        // on the size alone.
        server_ = std::make_unique<testing::GuardedServer>(AccessControl::Options{}, std::nullopt, kSmallLimits);
    }
    std::unique_ptr<testing::GuardedServer> server_;
};

TEST_F(RequestLimitsTest, RequestsWithinTheBoundsAreServed) {
    // The 200 bytes left over hold the rest of the header: the whole comes to 884 of 1024 bytes.
    const QByteArray header = "X-Padding: " + QByteArray(kSmallLimits.headerBytes - 200, 'p') + "\r\n";
    EXPECT_TRUE(sendRaw(server_->port(), {getRequest(header)}, "}").startsWith("HTTP/1.1 200"));
}

TEST_F(RequestLimitsTest, AHeaderOverItsBoundIsAnswered431AndTheConnectionClosed) {
    const QByteArray header = "X-Padding: " + QByteArray(kSmallLimits.headerBytes, 'p') + "\r\n";
    const QByteArray answer = sendRaw(server_->port(), {getRequest(header)});
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 431")) << answer.left(80).constData();
}

TEST_F(RequestLimitsTest, AHeaderThatNeverEndsIsCutOffOnceItOutgrowsItsBound) {
    QList<QByteArray> chunks{"GET /api/v1/units HTTP/1.1\r\n"};
    // No blank line is ever sent, so the server cannot wait for the end of the header before it
    // counts. Each line has 210 bytes, and the fifth brings the total to 1078.
    for (int i = 0; i < 8; ++i) chunks << "X-More: " + QByteArray(200, 'm') + "\r\n";
    const QByteArray answer = sendRaw(server_->port(), chunks);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 431")) << answer.left(80).constData();
}

TEST_F(RequestLimitsTest, AHeaderInPiecesIsCountedOnce) {
    // Three pieces that together stay within the bound (each piece counted
    // again with the ones before it would not).
    const QByteArray piece = "X-Piece: " + QByteArray(kSmallLimits.headerBytes / 4, 'p') + "\r\n";
    // The three reads bring the header to 312, 579 and then 848 bytes, which fits. Adding up those
    // totals would give 1739 and a false 431.
    const QByteArray answer = sendRaw(
        server_->port(), {"GET /api/v1/units HTTP/1.1\r\nHost: 127.0.0.1\r\n" + piece, piece, piece + "\r\n"}, "}");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(80).constData();
}

TEST_F(RequestLimitsTest, ABodyOverItsBoundIsAnswered413) {
    const QByteArray answer = sendRaw(server_->port(), {loginRequest(kSmallLimits.bodyBytes + 1)});
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(80).constData();
}

TEST_F(RequestLimitsTest, ABodyThatComesAfterItsHeaderIsCountedToo) {
    // The header in one piece, then the body in pieces that each fit the
    // bound but together outgrow it.
    const QByteArray whole = loginRequest(kSmallLimits.bodyBytes * 2);
    const qsizetype bodyStart = whole.indexOf("\r\n\r\n") + 4;
    QList<QByteArray> chunks{whole.left(bodyStart)};
    // The body of 8192 bytes goes out in pieces of 2048: two just fill the bound and the third
    // exceeds it.
    for (qsizetype at = bodyStart; at < whole.size(); at += kSmallLimits.bodyBytes / 2)
        chunks << whole.mid(at, kSmallLimits.bodyBytes / 2);
    const QByteArray answer = sendRaw(server_->port(), chunks);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(80).constData();
}

TEST_F(RequestLimitsTest, AHeaderEndSplitAcrossReadsStartsTheBody) {
    // The blank line comes in two pieces; the body that follows is within its
    // bound but larger than the header's, so it must not count as header.
    const QByteArray whole = loginRequest(kSmallLimits.headerBytes + 100);
    // The first chunk ends after the last header line, and the second starts with the blank line,
    // directly followed by 1124 bytes of body.
    const qsizetype split = whole.indexOf("\r\n\r\n") + 2;
    const QByteArray answer = sendRaw(server_->port(), {whole.left(split), whole.mid(split)}, "}");
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 404")) << answer.left(80).constData(); // no accounts: no login
}

TEST_F(RequestLimitsTest, EachRequestOfAKeptConnectionHasItsOwnBound) {
    // Each request has 572 header bytes, so a count carried over from the first would pass 1024 at
    // the second.
    const QByteArray header = "X-Padding: " + QByteArray(kSmallLimits.headerBytes / 2, 'p') + "\r\n";
    testing::RawClient client(server_->port());
    ASSERT_TRUE(client.connected());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        client.send(getRequest(header));
        // Reading the answer before the next send keeps two requests from arriving together.
        const QByteArray answer = client.receive("}");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.left(80).constData();
    }
}

} // namespace
} // namespace tarvo::gateway
