/*
 * Checks what the audit log writes for changes and logins: one JSON object per line on standard
 * error, with no secrets in it. The change tests call AuditLog directly, either through the
 * captured stream or through changeLine, which returns the line. The login test runs a failed
 * login, a good one and a logout against a real server, then reads the captured text back as JSON.
 */
#include "gateway/access/audit_log.h"
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/guarded_server.h"
#include "gateway/access/support/login.h"
#include "gateway/access/support/stderr_capture.h"
#include "gateway/access/support/test_accounts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

// The text ends in a line end, so split gives an empty last piece, which is skipped. A line that
// is not JSON becomes an empty object and still counts, so stray output shows up in the number of
// lines.
QList<QJsonObject> jsonLines(const QByteArray& text) {
    QList<QJsonObject> lines;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty()) lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

TEST(AuditLog, AChangeIsOneJsonLineOnStandardErrorWithWhoWhereWhatOldAndNew) {
    testing::StderrCapture capture;
    AuditLog::change("otto", "Studio \"A\"\nrack 2", "preset", "3 Rock", "5 Talk");
    const QByteArray text = capture.text();
    // JSON escapes the line end inside the unit name, so the only raw one is at the end of the
    // entry.
    ASSERT_EQ(text.count('\n'), 1) << "one line, even with a line end in a value";
    const QJsonObject line = QJsonDocument::fromJson(text).object();
    EXPECT_EQ(line.value("event").toString(), "change");
    EXPECT_EQ(line.value("user").toString(), "otto");
    EXPECT_EQ(line.value("unit").toString(), "Studio \"A\"\nrack 2");
    EXPECT_EQ(line.value("what").toString(), "preset");
    EXPECT_EQ(line.value("old").toString(), "3 Rock");
    EXPECT_EQ(line.value("new").toString(), "5 Talk");
    EXPECT_FALSE(line.value("time").toString().isEmpty());
}

TEST(AuditLog, AChangeOfASecretKeepsItsValuesOutOfTheLog) {
    // The secret word may stand anywhere in the name and in either case, as in "unit Password" or
    // "password_credential".
    const char* secrets[] = {"password", "unit Password", "session token", "secret", "password_credential"};
    for (const char* what : secrets) {
        SCOPED_TRACE(what);
        const QByteArray line = AuditLog::changeLine("enid", "Studio A", what, "old-pw-1", "new-pw-2");
        EXPECT_FALSE(line.contains("old-pw-1"));
        EXPECT_FALSE(line.contains("new-pw-2"));
        EXPECT_EQ(QJsonDocument::fromJson(line).object().value("new").toString(), "***");
    }
    // The counterpart: an ordinary setting keeps its values, so masking everything would fail
    // here.
    EXPECT_TRUE(AuditLog::changeLine("enid", "A", "input gain", "1", "2").contains("\"new\":\"2\""));
}

TEST(AuditLog, LoginsAreLoggedWithoutPasswordOrToken) {
    testing::coreApp();
    testing::GuardedServer server(AccessControl::Options{testing::testAccounts()});
    // The capture starts after the server is built, so the count of three lines below covers the
    // requests alone.
    testing::StderrCapture capture;
    const testing::HttpAnswer wrong = testing::logIn(server.url("/api/v1/login"), "vera", "wrong-guess-77");
    const testing::HttpAnswer right =
        testing::logIn(server.url("/api/v1/login"), "vera", testing::passwordOf("vera"), true);
    ASSERT_EQ(right.status, 200);
    const QByteArray token = right.json().value("token").toString().toLatin1();
    // Makes sure that the search for the token in the log looks for a full token and not for an
    // empty text.
    ASSERT_EQ(token.size(), 64);
    testing::exchange({"POST", server.url("/api/v1/logout"), {}, {{"Authorization", testing::bearer(right)}}});

    const QByteArray text = capture.text();
    EXPECT_FALSE(text.contains("wrong-guess-77"));
    EXPECT_FALSE(text.contains(testing::passwordOf("vera")));
    EXPECT_FALSE(text.contains(token));
    const QList<QJsonObject> lines = jsonLines(text);
    ASSERT_EQ(lines.size(), 3) << text.constData();
    const char* events[] = {"login_failed", "login", "logout"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines.at(i).value("event").toString(), events[i]);
        EXPECT_EQ(lines.at(i).value("user").toString(), "vera");
        EXPECT_EQ(lines.at(i).value("peer").toString(), "127.0.0.1");
    }
}

} // namespace
} // namespace tarvo::gateway
