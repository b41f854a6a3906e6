#include "gateway/access/access_control.h"
#include "gateway/access/support/core_app.h"
#include "gateway/access/support/fake_clock.h"
#include "gateway/access/support/guarded_server.h"
#include "gateway/access/support/login.h"
#include "gateway/access/support/test_accounts.h"

#include <QNetworkInterface>
#include <gtest/gtest.h>

namespace tarvo::gateway {
namespace {

using testing::exchange;
using testing::HttpAnswer;
using testing::logIn;

class AccessControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::coreApp();
        server_ = std::make_unique<testing::GuardedServer>(
            AccessControl::Options{testing::testAccounts(), clock_.clock(), std::chrono::minutes(30)});
    }
    QString url(const char* path) const { return server_->url(QString::fromLatin1(path)); }
    HttpAnswer logInAs(const char* user, bool wantsToken = true) {
        const QString name = QString::fromLatin1(user);
        return logIn(url("/api/v1/login"), name, testing::passwordOf(name), wantsToken);
    }

    testing::FakeClock clock_;
    std::unique_ptr<testing::GuardedServer> server_;
};

TEST_F(AccessControlTest, MissingOrWrongCredentialsAreAnswered401WithAnErrorObject) {
    const QByteArray wellFormedUnknownToken(64, 'a');
    const struct {
        const char* what;
        QByteArray header;
        QByteArray value;
    } cases[] = {
        {"no credentials", {}, {}},
        {"an unknown bearer token", "Authorization", "Bearer " + wellFormedUnknownToken},
        {"a short bearer token", "Authorization", "Bearer abc"},
        {"another scheme", "Authorization", "Basic dmVyYTp2ZXJhLXNlY3JldA=="},
        {"an unknown session cookie", "Cookie", "tarvo_session=" + wellFormedUnknownToken},
        {"a cookie of another name", "Cookie", "other_session=" + wellFormedUnknownToken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::HttpCall call{"GET", url("/api/v1/units")};
        if (!c.header.isEmpty()) call.headers << qMakePair(c.header, c.value);
        const HttpAnswer answer = exchange(call);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.errorCode(), "unauthorized");
        EXPECT_EQ(answer.header("WWW-Authenticate"), "Bearer");
    }
}

TEST_F(AccessControlTest, WrongPasswordAndUnknownUserGetTheSameRefusal) {
    const HttpAnswer wrongPassword = logIn(url("/api/v1/login"), "vera", "not-her-secret");
    const HttpAnswer unknownUser = logIn(url("/api/v1/login"), "nobody", "vera-secret");
    EXPECT_EQ(wrongPassword.status, 401);
    EXPECT_EQ(unknownUser.status, 401);
    EXPECT_EQ(wrongPassword.body, unknownUser.body);
    EXPECT_TRUE(wrongPassword.header("Set-Cookie").isEmpty());
}

TEST_F(AccessControlTest, MalformedLoginIsABadRequest) {
    const QByteArray bodies[] = {"",
                                 "not json",
                                 "[]",
                                 R"({"user":"vera"})",
                                 R"({"user":"vera","password":5})",
                                 R"({"user":"ve ra","password":"x"})"};
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.constData());
        const HttpAnswer answer = exchange({"POST", url("/api/v1/login"), body});
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.errorCode(), "bad_request");
    }
}

TEST_F(AccessControlTest, EachRoleReachesWhatItMayAndIsRefusedTheRest) {
    const struct {
        const char* user;
        int readStatus;
        int presetStatus;
    } cases[] = {{testing::kViewer, 200, 403}, {testing::kOperator, 200, 200}, {testing::kEngineer, 200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        const HttpAnswer login = logInAs(c.user);
        ASSERT_EQ(login.status, 200) << login.body.constData();
        const auto auth = qMakePair(QByteArray("Authorization"), testing::bearer(login));
        const HttpAnswer read = exchange({"GET", url("/api/v1/units"), {}, {auth}});
        EXPECT_EQ(read.status, c.readStatus);
        EXPECT_EQ(read.json().value("user").toString(), QString::fromLatin1(c.user));
        const HttpAnswer preset = exchange({"POST", url("/api/v1/units/Studio%20A/preset"), "{}", {auth}});
        EXPECT_EQ(preset.status, c.presetStatus);
        if (c.presetStatus == 403) {
            EXPECT_EQ(preset.errorCode(), "forbidden");
        } else {
            EXPECT_EQ(preset.json().value("unit").toString(), "Studio A");
        }
    }
}

TEST_F(AccessControlTest, LoginSetsTheSessionCookieWithItsAttributesAndTheCookieAdmits) {
    const HttpAnswer login = logInAs(testing::kOperator, false);
    ASSERT_EQ(login.status, 200);
    EXPECT_EQ(login.json().value("role").toString(), "operator");
    EXPECT_FALSE(login.json().contains("token")) << "the token goes to scripts only when asked for";
    const QByteArray cookie = login.header("Set-Cookie");
    const QList<QByteArray> parts = cookie.split(';');
    ASSERT_GE(parts.size(), 2);
    const QByteArray pair = parts.first().trimmed();
    ASSERT_TRUE(pair.startsWith("tarvo_session="));
    const QByteArray token = pair.mid(qsizetype(sizeof "tarvo_session=") - 1);
    EXPECT_EQ(token.size(), 64) << "a 256-bit token in hex";
    QList<QByteArray> attributes;
    for (qsizetype i = 1; i < parts.size(); ++i) attributes << parts.at(i).trimmed();
    EXPECT_TRUE(attributes.contains("HttpOnly"));
    EXPECT_TRUE(attributes.contains("Secure"));
    EXPECT_TRUE(attributes.contains("SameSite=Strict"));
    EXPECT_TRUE(attributes.contains("Path=/"));
    EXPECT_TRUE(attributes.contains("Max-Age=1800"));

    const HttpAnswer read = exchange({"GET", url("/api/v1/units"), {}, {{"Cookie", "theme=dark; " + pair}}});
    EXPECT_EQ(read.status, 200);
    EXPECT_EQ(read.json().value("user").toString(), testing::kOperator);
}

TEST_F(AccessControlTest, TwoLoginsGetDifferentTokens) {
    const HttpAnswer first = logInAs(testing::kViewer);
    const HttpAnswer second = logInAs(testing::kViewer);
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(second.status, 200);
    EXPECT_NE(testing::bearer(first), testing::bearer(second));
}

TEST_F(AccessControlTest, AnExpiredSessionIsRefused) {
    const HttpAnswer login = logInAs(testing::kViewer);
    ASSERT_EQ(login.status, 200);
    const auto auth = qMakePair(QByteArray("Authorization"), testing::bearer(login));
    clock_.advance(std::chrono::minutes(29));
    EXPECT_EQ(exchange({"GET", url("/api/v1/units"), {}, {auth}}).status, 200);
    clock_.advance(std::chrono::minutes(1));
    EXPECT_EQ(exchange({"GET", url("/api/v1/units"), {}, {auth}}).status, 401);
}

TEST_F(AccessControlTest, LogoutEndsTheSessionAndClearsTheCookie) {
    const HttpAnswer login = logInAs(testing::kEngineer);
    ASSERT_EQ(login.status, 200);
    const auto auth = qMakePair(QByteArray("Authorization"), testing::bearer(login));
    const HttpAnswer logout = exchange({"POST", url("/api/v1/logout"), {}, {auth}});
    EXPECT_EQ(logout.status, 200);
    EXPECT_TRUE(logout.header("Set-Cookie").startsWith("tarvo_session=;"));
    EXPECT_TRUE(logout.header("Set-Cookie").contains("Max-Age=0"));
    EXPECT_EQ(exchange({"GET", url("/api/v1/units"), {}, {auth}}).status, 401);
    EXPECT_EQ(exchange({"POST", url("/api/v1/logout"), {}, {auth}}).status, 401);
}

TEST(AccessWithoutAccounts, LoopbackRequestsAreTheLocalEngineerAndThereIsNoLogin) {
    testing::coreApp();
    testing::GuardedServer server(AccessControl::Options{});
    const HttpAnswer preset = exchange({"POST", server.url("/api/v1/units/A/preset"), "{}"});
    EXPECT_EQ(preset.status, 200);
    EXPECT_EQ(preset.json().value("user").toString(), "local");
    EXPECT_EQ(preset.json().value("role").toString(), "engineer");
    EXPECT_EQ(logIn(server.url("/api/v1/login"), "vera", "vera-secret").status, 404);
}

TEST(AccessWithoutAccounts, APeerOfAnotherMachineIsRefusedEvenIfTheListenerReachesIt) {
    testing::coreApp();
    QHostAddress outside;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) outside = address;
    }
    if (outside.isNull()) GTEST_SKIP() << "this machine has no address but loopback";
    testing::GuardedServer server(AccessControl::Options{}, std::nullopt, {}, QHostAddress(QHostAddress::AnyIPv4));
    const QString url = QStringLiteral("http://%1:%2/api/v1/units").arg(outside.toString()).arg(server.port());
    const HttpAnswer answer = exchange({"GET", url});
    EXPECT_EQ(answer.status, 401) << answer.networkError.toStdString();
    EXPECT_EQ(answer.errorCode(), "unauthorized");
}

} // namespace
} // namespace tarvo::gateway
