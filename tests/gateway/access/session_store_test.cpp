/*
 * Checks the life of a session: open gives a random token, find maps it back to its identity, and
 * close or the passing of time ends it. A fake clock sets the moment of expiry exactly.
 */
#include "gateway/access/session_store.h"
#include "gateway/access/support/fake_clock.h"

#include <QSet>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

using namespace std::chrono_literals;

TEST(SessionStore, TokensAreRandomHexOfTwoHundredFiftySixBits) {
    SessionStore store;
    QSet<QByteArray> seen;
    for (int i = 0; i < 50; ++i) {
        const QByteArray token = store.open({"vera", Role::Viewer});
        ASSERT_EQ(token.size(), 64);
        // fromHex skips characters that are not hex and toHex writes lower case, so equality
        // proves 64 lower-case hex digits, at 4 bits each.
        EXPECT_EQ(QByteArray::fromHex(token).toHex(), token);
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 50);
}

TEST(SessionStore, ASessionStandsForItsIdentityUntilItExpiresOrCloses) {
    testing::FakeClock clock;
    SessionStore store(clock.clock(), 60s);
    const QByteArray vera = store.open({"vera", Role::Viewer});
    const QByteArray enid = store.open({"enid", Role::Engineer});
    EXPECT_EQ(store.find(vera), (Identity{"vera", Role::Viewer}));
    EXPECT_EQ(store.find(enid), (Identity{"enid", Role::Engineer}));

    QByteArray altered = vera;
    // The new digit always differs from the old one and is still hex, so the token is well formed
    // but unknown.
    altered[0] = altered[0] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(store.find(altered));
    EXPECT_FALSE(store.find(vera.left(63)));
    EXPECT_FALSE(store.find(""));

    EXPECT_TRUE(store.close(enid));
    EXPECT_FALSE(store.find(enid));
    EXPECT_FALSE(store.close(enid));

    clock.advance(59s);
    EXPECT_TRUE(store.find(vera));
    // The session ends at exactly 60 s, and the lookup at 59 s has not prolonged it.
    clock.advance(1s);
    EXPECT_FALSE(store.find(vera));
}

} // namespace
} // namespace tarvo::gateway
