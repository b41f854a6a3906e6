// The real gateway with user accounts against a simulated unit: who may do
// what, logins and their cookie, the audit line of a change, HTTPS, the
// listen rule, and no password in any answer, log line or command line.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <memory>

#include "gateway/access/support/login.h"
#include "gateway/access/support/test_accounts.h"
#include "gateway/access/support/test_certificates.h"
#include "gateway/access/password_hash.h"
#include "gateway/access/users_file.h"
#include "gateway/support/gateway_process.h"
#include "gateway/support/gateway_queries.h"
#include "gateway/support/schema_checker.h"
#include "gateway/support/unit_fleet.h"

namespace tarvo::testing {
namespace {

// The simulated unit and the gateway's password file both get this value, and the secrets test
// later searches all output for it.
const QString kUnitSecret = QStringLiteral("Unit-Secret-0815");
constexpr int kExitCannotStart = 1;
constexpr const char* kLoginPath = "/api/v1/login";
// Kept as text because it is used both in the request path and in the audit line's "parameter
// 1941".
constexpr const char* kClipperDrive = "1941";

// Writes the test accounts (every role) to a users file of the fleet's folder.
QString writeUsersFile(const UnitFleet& fleet) {
    const QString path = QString::fromStdString(fleet.folder().file("users"));
    for (const gateway::UserAccount& account : testAccounts()) {
        // An empty text means success. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value, so a failed write is reported and the path is still
        // returned.
        const QString error = gateway::storeUserAccount(path, account);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
    return path;
}

// Keeps only the name=value pair, which is what a client sends back; the attributes after the
// first semicolon are instructions to the browser.
QByteArray sessionCookieOf(const HttpAnswer& login) {
    const QByteArray setCookie = login.header("Set-Cookie");
    return setCookie.left(setCookie.indexOf(';'));
}

// The change lines of a log that name `what`.
QList<QJsonObject> changeLines(const QString& log, const QString& what) {
    QList<QJsonObject> found;
    for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts)) {
        // A line that is not a JSON object parses to an empty one, has no event and is passed
        // over. The order of the log is kept, so first() is the oldest change and last() the
        // newest.
        const QJsonObject fields = QJsonDocument::fromJson(line.toUtf8()).object();
        if (fields.value("event").toString() == u"change" && fields.value("what").toString() == what) found << fields;
    }
    return found;
}

// All tests of this suite share one unit, one gateway process and one growing log, so a preset
// change or release made by one test is visible to those after it. A test that releases the unit
// has to take it back.
class GatewaySecurity : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ensureQtApp();
        // The fleet comes first because the users file and the password file are written to its
        // folder.
        fleet_ = std::make_unique<UnitFleet>(
            QStringList{kStudioA}, std::vector<std::string>{"--password", kUnitSecret.toStdString(), "--level", "4"});
        fleet_->defaultPasswordFile = fleet_->passwordFile("secret", kUnitSecret);
        // This has to be set before writeConfig(), as the gateway is started from the file written
        // there.
        fleet_->serverExtra = QStringLiteral("users=%1\n").arg(writeUsersFile(*fleet_));
        gateway_ = std::make_unique<GatewayProcess>(fleet_->writeConfig());
        ASSERT_TRUE(gateway_->started()) << gateway_->log().toStdString();
        for (const char* user : {kViewer, kOperator, kEngineer}) {
            // The last argument asks for the token in the answer. Without it a login yields only
            // the cookie, as the cookie test shows.
            const HttpAnswer login = logIn(gateway_->origin() + kLoginPath, user, passwordOf(user), true);
            ASSERT_EQ(login.status, 200) << user << " " << login.body.constData();
            answers_ << login.body;
            bearers_.insert(user, bearer(login));
            // Each round overwrites this, so the engineer's login is the one later compared with
            // the API document.
            loginAnswer_ = login;
        }
        openApi_ = as(kViewer, "GET", "/api/v1/openapi.json").json();
        ASSERT_FALSE(openApi_.isEmpty());
        // Without this wait a test could see the unit before its preset is known. Every poll goes
        // through as(), so these bodies are searched for secrets too.
        ASSERT_TRUE(waitUntil([] {
            return as(kViewer, "GET", unitPath(kStudioA)).json().value("preset").isObject(); // it comes after the login
        }));
    }
    static void TearDownTestSuite() {
        // The pointer is null if the setup failed before the gateway was made. Otherwise the
        // gateway must end by itself with code 0, and it goes before the fleet, whose unit and
        // files it uses.
        if (gateway_) EXPECT_EQ(gateway_->stop(), 0) << gateway_->log().toStdString();
        gateway_.reset();
        fleet_.reset();
    }

    // A request of `user` with the bearer token of their login.
    static HttpAnswer as(const char* user, const QByteArray& method, const QString& path, const QByteArray& body = {}) {
        // The last member is the TLS configuration, empty here because this gateway is reached
        // over plain HTTP. A user who is not in bearers_ would send an empty Authorization header
        // and not fail here.
        HttpAnswer answer = gateway_->send(HttpCall{method, path, body, {{"Authorization", bearers_.value(user)}}, {}});
        // Requests sent without this helper are not recorded unless the test adds the body itself.
        answers_ << answer.body;
        return answer;
    }

    // The served document describes the answer: its status for the path and its body.
    static void expectDocumented(const QString& templatePath, const QByteArray& method, const HttpAnswer& answer) {
        // The schema is looked up by path template, lower-case method and status, so an answer
        // with an undocumented status fails even if its body looks right.
        const QJsonValue schema =
            answerSchema(openApi_, templatePath, QString::fromLatin1(method).toLower(), answer.status);
        // In a helper an ASSERT only leaves the helper, so the calling test goes on with its next
        // case.
        ASSERT_FALSE(schema.isUndefined() || schema.isNull())
            << method.constData() << " " << templatePath.toStdString() << " " << answer.status << " is not documented";
        const QStringList problems = checkAgainstSchema(openApi_, schema, answer.json());
        EXPECT_TRUE(problems.isEmpty()) << templatePath.toStdString() << ": " << problems.join("; ").toStdString();
    }

    static inline std::unique_ptr<UnitFleet> fleet_;
    static inline std::unique_ptr<GatewayProcess> gateway_;
    static inline QJsonObject openApi_;
    static inline HttpAnswer loginAnswer_;
    static inline QHash<QString, QByteArray> bearers_;
    static inline QList<QByteArray> answers_; // every body the gateway sent, looked through for secrets
};

TEST_F(GatewaySecurity, MissingOrWrongCredentialsAreAnswered401) {
    struct Case {
        const char* what;
        QList<QPair<QByteArray, QByteArray>> headers;
    };
    // The made-up token and cookie value are 64 characters long and belong to no login. The last
    // row shows that Basic credentials are no substitute for logging in.
    const std::vector<Case> cases = {
        {"nothing", {}},
        {"an unknown bearer token", {{"Authorization", "Bearer " + QByteArray(64, 'a')}}},
        {"a bearer without a token", {{"Authorization", "Bearer"}}},
        {"an unknown session cookie", {{"Cookie", "tarvo_session=" + QByteArray(64, 'b')}}},
        {"a password instead of a token", {{"Authorization", "Basic " + QByteArray("enid:enid-secret").toBase64()}}},
    };
    for (const Case& c : cases) {
        for (const QString& path : {QStringLiteral("/api/v1/units"), QStringLiteral("/metrics"), unitPath(kStudioA)}) {
            const HttpAnswer a = gateway_->send(HttpCall{"GET", path, {}, c.headers, {}});
            answers_ << a.body;
            EXPECT_EQ(a.status, 401) << c.what << " " << path.toStdString();
            EXPECT_EQ(a.errorCode(), "unauthorized") << c.what;
            if (path == unitPath(kStudioA)) expectDocumented("/units/{name}", "GET", a);
        }
    }
    const HttpAnswer wrong = logIn(gateway_->origin() + kLoginPath, kEngineer, "not-the-password");
    EXPECT_EQ(wrong.status, 401);
    expectDocumented("/login", "POST", wrong);
    expectDocumented("/login", "POST", loginAnswer_);
    // A refused login must not hand out a session.
    EXPECT_TRUE(wrong.header("Set-Cookie").isEmpty());
    // An unknown name with a password that is valid for someone else gets the same status as a
    // wrong password, so the status does not reveal which names exist.
    const HttpAnswer unknown = logIn(gateway_->origin() + kLoginPath, "nobody", passwordOf(kEngineer));
    EXPECT_EQ(unknown.status, 401);
    answers_ << wrong.body << unknown.body;
}

TEST_F(GatewaySecurity, EachRoleDoesWhatItMayAndIsRefused403Beyond) {
    struct Case {
        const char* user;
        QByteArray method;
        QString path;
        QString templatePath; // in the OpenAPI document; empty for /metrics
        QByteArray body;
        int status;
    };
    const QString parameter = unitPath(kStudioA, QStringLiteral("/parameters/%1").arg(kClipperDrive));
    const QString parameterTemplate = QStringLiteral("/units/{name}/parameters/{control}");
    // The rows run in this order on the shared unit. The presets go to 2 and then 1, and the
    // release comes before the resume. The refused requests have bodies of the same form as the
    // accepted ones, so a 403 comes from the role and not from a malformed request.
    const std::vector<Case> cases = {
        {kViewer, "GET", "/api/v1/units", "/units", {}, 200},
        {kViewer, "GET", "/metrics", {}, {}, 200},
        {kViewer, "GET", parameter, parameterTemplate, {}, 200},
        {kViewer, "POST", unitPath(kStudioA, "/preset"), "/units/{name}/preset", R"({"number":2})", 403},
        {kViewer, "PUT", parameter, parameterTemplate, R"({"position":10})", 403},
        // A confirmation given while nothing would be lost changes the preset all the same.
        {kOperator, "POST", unitPath(kStudioA, "/preset"), "/units/{name}/preset", R"({"number":2,"confirm":true})",
         200},
        {kOperator, "PUT", parameter, parameterTemplate, R"({"position":10})", 403},
        {kOperator, "POST", unitPath(kStudioA, "/release"), "/units/{name}/release", R"({"minutes":1})", 403},
        {kOperator, "POST", unitPath(kStudioA, "/resume"), "/units/{name}/resume", {}, 403},
        {kEngineer, "POST", unitPath(kStudioA, "/preset"), "/units/{name}/preset", R"({"number":1})", 200},
        {kEngineer, "POST", unitPath(kStudioA, "/release"), "/units/{name}/release", R"({"minutes":1})", 200},
        {kEngineer, "POST", unitPath(kStudioA, "/resume"), "/units/{name}/resume", {}, 200},
    };
    for (const Case& c : cases) {
        const HttpAnswer a = as(c.user, c.method, c.path, c.body);
        // The body goes into the message because it holds the gateway's own reason for an
        // unexpected status.
        EXPECT_EQ(a.status, c.status) << c.user << " " << c.method.constData() << " " << c.path.toStdString() << " "
                                      << a.body.constData();
        if (c.status == 403) EXPECT_EQ(a.errorCode(), "forbidden");
        if (!c.templatePath.isEmpty()) expectDocumented(c.templatePath, c.method, a);
    }
    // The unit is taken back for the tests that follow.
    EXPECT_TRUE(waitUntil([] {
        // A successful answer to resume does not mean the link is up again, so the state is polled
        // until it reads connected.
        return as(kViewer, "GET", unitPath(kStudioA)).json().value("link").toObject().value("state").toString() ==
               u"connected";
    }));
    const QList<QJsonObject> releases = changeLines(gateway_->log(), QStringLiteral("release"));
    // The operator's refused release must leave no change line, so the engineer's is the only one.
    // Another test that releases the unit before this one would break the count.
    ASSERT_EQ(releases.size(), 1);
    EXPECT_EQ(releases.first().value("user").toString(), kEngineer);
    // The operator's preset change is in the log under the operator's name.
    const QList<QJsonObject> presets = changeLines(gateway_->log(), QStringLiteral("preset"));
    ASSERT_FALSE(presets.isEmpty());
    // The viewer's refused attempt came earlier, so a logged refusal would show up here as the
    // first line. This also relies on no earlier test having changed the preset.
    EXPECT_EQ(presets.first().value("user").toString(), kOperator);
    EXPECT_EQ(presets.first().value("new").toString(), "2");
}

TEST_F(GatewaySecurity, AnEngineersParameterChangeIsAuditedWithUserUnitOldAndNew) {
    const QString parameter = unitPath(kStudioA, QStringLiteral("/parameters/%1").arg(kClipperDrive));
    const HttpAnswer before = as(kEngineer, "GET", parameter);
    ASSERT_EQ(before.status, 200);
    const int oldPosition = before.json().value("position").toInt();
    // The new position must differ from the current one or there would be no change to audit: from
    // 30 it goes to 40, from anything else to 30.
    const int newPosition = oldPosition == 30 ? 40 : 30;
    const HttpAnswer set =
        as(kEngineer, "PUT", parameter, QJsonDocument(QJsonObject{{"position", newPosition}}).toJson());
    ASSERT_EQ(set.status, 200) << set.body.constData();

    const QString what = QStringLiteral("parameter %1").arg(kClipperDrive);
    // The answer may arrive before the log line can be read, so the test waits for the line.
    ASSERT_TRUE(waitUntil([&] { return !changeLines(gateway_->log(), what).isEmpty(); }));
    const QJsonObject line = changeLines(gateway_->log(), what).last();
    EXPECT_EQ(line.value("user").toString(), kEngineer);
    EXPECT_EQ(line.value("unit").toString(), kStudioA);
    // The audit line holds the labels a person sees, not the positions, so they are compared with
    // the labels from the two answers.
    EXPECT_EQ(line.value("old").toString(), before.json().value("label").toString());
    EXPECT_EQ(line.value("new").toString(), set.json().value("label").toString());
    // Fields that are both missing would be equal, so this also catches an audit line without old
    // and new.
    EXPECT_NE(line.value("old"), line.value("new"));
}

TEST_F(GatewaySecurity, ALoginSetsAProtectedCookieThatLogoutEnds) {
    // Leaving out the token argument makes this a browser's login, which gets the cookie alone.
    const HttpAnswer login = logIn(gateway_->origin() + kLoginPath, kOperator, passwordOf(kOperator));
    ASSERT_EQ(login.status, 200);
    answers_ << login.body;
    const QByteArray setCookie = login.header("Set-Cookie");
    for (const char* flag : {"HttpOnly", "Secure", "SameSite=Strict"})
        EXPECT_TRUE(setCookie.contains(flag)) << flag << " missing in " << setCookie.constData();
    EXPECT_FALSE(login.json().contains("token")); // a browser's login never sees the token
    const QByteArray cookie = sessionCookieOf(login);
    ASSERT_TRUE(cookie.startsWith("tarvo_session="));

    // Sends the cookie and no Authorization header, so the session is the only thing that can let
    // the request in.
    const auto withCookie = [&](const QByteArray& method, const QString& path) {
        return gateway_->send(HttpCall{method, path, {}, {{"Cookie", cookie}}, {}});
    };
    EXPECT_EQ(withCookie("GET", "/api/v1/units").status, 200);
    EXPECT_EQ(withCookie("POST", "/api/v1/logout").status, 200);
    // The test sends the same cookie again after the logout, so the 401 proves that the gateway
    // ended the session and did not just ask the browser to forget it.
    EXPECT_EQ(withCookie("GET", "/api/v1/units").status, 401);
}

// By default tests run in the order they are written, so as the last of the suite this one
// searches what the others collected. Run alone, it still has the answers of the setup and of the
// three requests below.
TEST_F(GatewaySecurity, NoPasswordInAnyAnswerLogLineOrCommandLine) {
    QStringList secrets{kUnitSecret};
    for (const char* user : {kViewer, kOperator, kEngineer}) secrets << QString::fromUtf8(passwordOf(user));
    for (const QString& path : {QStringLiteral("/api/v1/units"), unitPath(kStudioA), QStringLiteral("/metrics")})
        as(kEngineer, "GET", path);
    const QString log = gateway_->log();
    // The arguments the process was really started with are read from Linux's /proc, so this test
    // needs that system and a gateway that is still running.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(gateway_->pid()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QByteArray commandLine = cmdline.readAll();
    // This check and the next keep the searches below from passing merely because there was
    // nothing to search.
    ASSERT_FALSE(answers_.isEmpty());
    ASSERT_TRUE(log.contains("\"event\":\"login\"")); // the logins were logged, without their passwords
    for (const QString& secret : secrets) {
        for (const QByteArray& body : answers_) EXPECT_FALSE(body.contains(secret.toUtf8())) << body.constData();
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
        EXPECT_FALSE(commandLine.contains(secret.toUtf8())) << secret.toStdString();
    }
}

TEST(GatewayListen, ANetworkAddressWithoutTlsAndUsersIsRefusedAtStartAndByTheCheck) {
    ensureQtApp();
    struct Case {
        const char* listen;
        bool withUsers;
        const char* missing;
    };
    // The rows with users show that accounts alone are not enough for a network address. The last
    // row has neither and checks that the message names the accounts as well as TLS.
    const std::vector<Case> cases = {
        {"0.0.0.0:0", false, "TLS"},
        {"0.0.0.0:0", true, "TLS"},
        {"[::]:0", true, "TLS"},
        {"192.0.2.1:8080", false, "user accounts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listen);
        UnitFleet fleet({});
        fleet.listen = QString::fromLatin1(c.listen);
        if (c.withUsers) fleet.serverExtra = QStringLiteral("users=%1\n").arg(writeUsersFile(fleet));
        const QString config = fleet.writeConfig();
        // Each configuration is tried as a normal start and with --check-config, since the check
        // must not approve what the start would refuse.
        for (const QStringList& extra : {QStringList{}, QStringList{QStringLiteral("--check-config")}}) {
            QProcess gateway;
            gateway.start(QString::fromLatin1(gatewayPath()), QStringList{QStringLiteral("--config"), config} + extra);
            // A gateway that accepted the address would keep running, so the wait would time out
            // and fail here.
            ASSERT_TRUE(gateway.waitForFinished(kProgramWaitMs));
            // The exit code means something only after a normal exit, and a crash must not count
            // as a refusal.
            EXPECT_EQ(gateway.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(gateway.exitCode(), kExitCannotStart) << extra.join(' ').toStdString();
            const QString err = QString::fromUtf8(gateway.readAllStandardError());
            EXPECT_TRUE(err.contains(QStringLiteral("reaches beyond this machine and needs"))) << err.toStdString();
            EXPECT_TRUE(err.contains(QLatin1String(c.missing))) << err.toStdString();
            EXPECT_FALSE(gateway.readAllStandardOutput().contains("listening on"));
        }
    }
}

TEST(GatewayListen, WithACertificateTheApiIsServedOverHttpsOnly) {
    ensureQtApp();
    const TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error().toStdString();
    UnitFleet fleet({});
    fleet.serverExtra = QStringLiteral("certificate=%1\nkey=%2\nusers=%3\n")
                            .arg(certificates.serverCertificate(), certificates.serverKey(), writeUsersFile(fleet));
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started()) << gateway.log().toStdString();
    ASSERT_TRUE(gateway.origin().startsWith("https://"));

    // Only a client that is given the test authority can verify the server's certificate. Setting
    // the list replaces the default authorities for this configuration and leaves other calls as
    // they are.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.setCaCertificates({certificates.authority()});
    const HttpAnswer login = logIn(gateway.origin() + kLoginPath, kViewer, passwordOf(kViewer), true, trusting);
    ASSERT_EQ(login.status, 200) << login.networkError.toStdString();
    const HttpAnswer units =
        gateway.send(HttpCall{"GET", "/api/v1/units", {}, {{"Authorization", bearer(login)}}, trusting});
    EXPECT_EQ(units.status, 200) << units.networkError.toStdString();
    EXPECT_TRUE(units.json().value("units").isArray());

    // The same port without TLS gets no HTTP answer, and no client that does not trust the authority does either.
    HttpCall plain{"GET", "/api/v1/units", {}, {}, {}};
    // The full address replaces the gateway's own origin, which begins with https, so the request
    // reaches the same port unencrypted.
    plain.url = QStringLiteral("http://127.0.0.1:%1/api/v1/units").arg(gateway.port());
    // Status 0 means that no HTTP answer came at all. These calls carry no credentials, so a
    // gateway that did answer them would give 401 instead.
    EXPECT_EQ(exchange(plain).status, 0);
    EXPECT_EQ(gateway.send(HttpCall{"GET", "/api/v1/units", {}, {}, {}}).status, 0);
}

TEST(GatewayHashPassword, PrintsAHashOfTheStandardInputAndNeverThePassword) {
    ensureQtApp();
    const QByteArray password = "correct horse battery";
    QProcess hasher;
    // Only the option is on the command line. The password goes through standard input, so it does
    // not appear in the process list.
    hasher.start(QString::fromLatin1(gatewayPath()), {QStringLiteral("--hash-password")});
    ASSERT_TRUE(hasher.waitForStarted(kProgramWaitMs));
    hasher.write(password + "\n");
    // Closing the channel gives the program its end of input, so it cannot wait for more.
    hasher.closeWriteChannel();
    ASSERT_TRUE(hasher.waitForFinished(kProgramWaitMs));
    EXPECT_EQ(hasher.exitCode(), 0);
    const QByteArray out = hasher.readAllStandardOutput().trimmed();
    EXPECT_TRUE(gateway::looksLikePasswordHash(out)) << out.constData();
    // The hash is checked against the password without the newline that was written, so the
    // program must strip the line end before hashing or no login would match.
    EXPECT_TRUE(gateway::passwordMatches(password, out));
    EXPECT_FALSE(out.contains(password));
    EXPECT_FALSE(hasher.readAllStandardError().contains(password));
}

} // namespace
} // namespace tarvo::testing
