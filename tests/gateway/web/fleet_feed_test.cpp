/*
 * Connects WebSocket clients to the fleet's stream and checks the JSON text they receive. A
 * listener first gets one message per unit, then messages for changes and removals; the tests that
 * change the fleet wait for the opening three first, so that later counts start from a known
 * point. A burst of changes may be merged but has to end in the last state. A client from another
 * site is closed before it is told anything.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "gateway/web/support/web_server_fixture.h"
#include "gateway/web/web_close_codes.h"

namespace tarvo::testing {
namespace {

using namespace tarvo::gateway;

class Feed : public WebServerFixture {
protected:
    // Text that is no JSON object gives an empty object, so a bad message fails the comparison
    // that follows instead of stopping the test.
    static QJsonObject parsed(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }
    QUrl feedUrl() const { return url(QStringLiteral("/api/v1/stream")); }
};

TEST_F(Feed, ANewListenerGetsEveryUnitThenEachChange) {
    auto listener = connectClient(feedUrl());
    ASSERT_TRUE(spinUntil([&] { return listener->text.size() == 3; }));
    QStringList names;
    for (const QString& t : listener->text) names << parsed(t).value("name").toString();
    EXPECT_EQ(names, fleet.names());
    fleet.setUnit("Unit 002", FakeFleet::status("Unit 002", 4, "Jazz", {"input_clipping"}));
    ASSERT_TRUE(spinUntil([&] { return listener->text.size() == 4; }));
    const QJsonObject changed = parsed(listener->text.back());
    EXPECT_EQ(changed.value("preset").toObject().value("name").toString(), "Jazz");
    fleet.removeUnit("Unit 003");
    ASSERT_TRUE(spinUntil([&] { return listener->text.size() == 5; }));
    EXPECT_EQ(parsed(listener->text.back()).value("removed").toString(), "Unit 003");
}

TEST_F(Feed, ABurstOfChangesIsMergedAndEndsWithTheLatest) {
    auto listener = connectClient(feedUrl());
    ASSERT_TRUE(spinUntil([&] { return listener->text.size() == 3; }));
    constexpr int kChanges = 200;
    for (int i = 1; i <= kChanges; ++i) fleet.setUnit("Unit 001", FakeFleet::status("Unit 001", i, "Step"));
    ASSERT_TRUE(spinUntil(
        [&] { return parsed(listener->text.back()).value("preset").toObject().value("number").toInt() == kChanges; }));
    // Without the opening three, 200 changes sent singly would make 200 messages; one fewer is
    // enough to pass.
    EXPECT_LT(listener->text.size() - 3, kChanges) << "every change was sent on its own";
}

TEST_F(Feed, AnotherSitesPageIsRefused) {
    auto listener = connectClient(feedUrl(), QStringLiteral("watch"), QStringLiteral("http://evil.example"));
    // The refusal shows as a WebSocket close with a code, so the code is read only once the close
    // has arrived.
    ASSERT_TRUE(spinUntil([&] { return listener->closed; }));
    EXPECT_EQ(listener->socket.closeCode(), close_code::PolicyViolation);
    EXPECT_TRUE(listener->text.isEmpty());
}

} // namespace
} // namespace tarvo::testing
