/*
 * Checks sameOrigin() against a table of Origin header texts and WebSocket request URLs, where
 * http pairs with ws and https with wss.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QUrl>

#include "gateway/web/same_origin.h"

namespace tarvo::gateway {
namespace {

// The header text as received, the URL the socket asked for, and the verdict expected for the
// pair.
struct OriginCase {
    const char* origin;
    const char* request;
    bool same;
};

class SameOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(SameOrigin, ComparesSchemeHostAndPort) {
    const OriginCase& c = GetParam();
    EXPECT_EQ(sameOrigin(QString::fromUtf8(c.origin), QUrl(QString::fromUtf8(c.request))), c.same)
        << c.origin << " for " << c.request;
}

INSTANTIATE_TEST_SUITE_P(
    Origins, SameOrigin,
    ::testing::Values(OriginCase{"http://127.0.0.1:8080", "ws://127.0.0.1:8080/api/v1/stream", true},
                      OriginCase{"http://GATEWAY.example:8080", "ws://gateway.example:8080/api/v1/stream", true},
                      OriginCase{"https://gw.example", "wss://gw.example:443/api/v1/stream", true},
                      OriginCase{"http://gw.example", "ws://gw.example/x", true},
                      // No Origin: no browser page sent it.
                      OriginCase{"", "ws://127.0.0.1:8080/api/v1/stream", true},
                      OriginCase{"http://127.0.0.1:8081", "ws://127.0.0.1:8080/api/v1/stream", false},
                      OriginCase{"http://evil.example:8080", "ws://127.0.0.1:8080/api/v1/stream", false},
                      OriginCase{"https://127.0.0.1:8080", "ws://127.0.0.1:8080/api/v1/stream", false},
                      OriginCase{"http://gw.example", "wss://gw.example/x", false},
                      OriginCase{"null", "ws://127.0.0.1:8080/api/v1/stream", false},
                      OriginCase{"http://127.0.0.1:8080/page", "ws://127.0.0.1:8080/api/v1/stream", false},
                      OriginCase{"file://", "ws://127.0.0.1:8080/api/v1/stream", false}));

} // namespace
} // namespace tarvo::gateway
