// The real gateway's HTTP API against simulated units: answers checked
// against the served OpenAPI document, presets, parameters, hand-over, bad
// input, and the password kept out of every answer and log line.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <memory>

#include "gateway/support/gateway_process.h"
#include "gateway/support/gateway_queries.h"
#include "gateway/support/schema_checker.h"
#include "gateway/support/unit_fleet.h"

namespace tarvo::testing {
namespace {

// Runs one gateway process against two simulated units and checks its HTTP answers, log and
// metrics. The suite set-up starts the units, waits for both logins and fetches the OpenAPI
// document. The tests then share that process, so the current preset, changed parameters and
// connection counters carry over from one test to the next. Requests sent through checked() are
// also held against the schema the document gives for their path, method and status.
const QString kOther = QString::fromUtf8("Mast #2 \xc3\xa9"); // a name that needs percent-encoding
// An unusual text, so that a plain search for it in answers, the log or the command line does not
// hit anything else by chance.
const QString kSecret = QStringLiteral("Unit-Secret-4711");

class GatewayApi : public ::testing::Test {
protected:
    // The steps depend on each other: the password file comes before the config, the config before
    // the gateway, and both logins before the first test. A failed ASSERT returns at once, so the
    // statics after it stay unset.
    static void SetUpTestSuite() {
        ensureQtApp();
        // Both units start with the same password and level; StatusAnswersFitTheDocument expects
        // that level to be shown as "Engineer".
        fleet_ =
            std::make_unique<UnitFleet>(QStringList{kStudioA, kOther},
                                        std::vector<std::string>{"--password", kSecret.toStdString(), "--level", "4"});
        // Set before writeConfig(), because the gateway starts on the config written there and has
        // to log in with kSecret.
        fleet_->defaultPasswordFile = fleet_->passwordFile("secret", kSecret);
        gateway_ = std::make_unique<GatewayProcess>(fleet_->writeConfig());
        ASSERT_TRUE(gateway_->started());
        ASSERT_TRUE(waitForState(*gateway_, kStudioA, "connected"));
        ASSERT_TRUE(waitForState(*gateway_, kOther, "connected"));
        // The preset list comes after the login.
        ASSERT_TRUE(waitUntil([] { return gateway_->get(unitPath(kStudioA)).json().value("preset").isObject(); }));
        // Taken from the running gateway, so the answers are compared with the very document its
        // clients are given.
        openApi_ = gateway_->get("/api/v1/openapi.json").json();
        ASSERT_FALSE(openApi_.isEmpty());
    }
    // gateway_ is tested for null because a set-up that failed early may never have created it.
    static void TearDownTestSuite() {
        // SIGTERM ends the service cleanly: units logged out, exit code 0.
        if (gateway_) EXPECT_EQ(gateway_->stop(), 0) << gateway_->log().toStdString();
        // The gateway goes first: its config lies in the fleet's folder and its links lead to the
        // fleet's units.
        gateway_.reset();
        fleet_.reset();
    }

    // Sends, then checks the answer against the document's schema for it.
    static HttpAnswer checked(const QByteArray& method, const QString& path, const QString& templatePath,
                              const QByteArray& body = {}) {
        // `path` is the full, percent-encoded request path, while `templatePath` is the document's
        // key for it, without /api/v1 and with placeholders, as in "/units/{name}".
        const HttpAnswer a = gateway_->send(method, path, body);
        // OpenAPI writes its method keys in lower case, so "GET" is looked up as "get". The status
        // is part of the lookup: a 409 is checked against the schema for 409, not the one for 200.
        const QJsonValue schema = answerSchema(openApi_, templatePath, QString::fromLatin1(method).toLower(), a.status);
        // A status the document does not list is a failure in itself. EXPECT lets the check go on,
        // so the caller still gets the answer to examine.
        EXPECT_FALSE(schema.isUndefined() || schema.isNull())
            << method.constData() << " " << path.toStdString() << " answered " << a.status << ", not documented";
        // A body that is not a JSON object is checked as an empty object, so it fails wherever the
        // schema requires a field.
        const QStringList problems = checkAgainstSchema(openApi_, schema, QJsonDocument::fromJson(a.body).object());
        EXPECT_TRUE(problems.isEmpty()) << path.toStdString() << ": " << problems.join("; ").toStdString();
        return a;
    }

    // Static, so that the units and the gateway are started once for the suite and not once per
    // test.
    static inline std::unique_ptr<UnitFleet> fleet_;
    static inline std::unique_ptr<GatewayProcess> gateway_;
    static inline QJsonObject openApi_;
};

TEST_F(GatewayApi, StatusAnswersFitTheDocument) {
    const HttpAnswer all = checked("GET", "/api/v1/units", "/units");
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.json().value("units").toArray().size(), 2);
    // The name travels percent-encoded in the path and has to come back decoded in the answer,
    // with its space, "#" and accented letter.
    const QJsonObject one = checked("GET", unitPath(kOther), "/units/{name}").json();
    EXPECT_EQ(one.value("name").toString(), kOther);
    EXPECT_EQ(one.value("level").toString(), "Engineer");
    EXPECT_EQ(one.value("style").toString(), "FM7.5");
    EXPECT_TRUE(one.value("meters").toObject().value("input").toObject().value("left").toDouble() <= 0);
    const QJsonArray presets =
        checked("GET", unitPath(kStudioA, "/presets"), "/units/{name}/presets").json().value("presets").toArray();
    EXPECT_GT(presets.size(), 1);
}

TEST_F(GatewayApi, PresetChangeAsksBeforeLosingChanges) {
    // Three presets are needed: the test moves to the second by name and later to the third by
    // number.
    const QJsonArray presets = gateway_->get(unitPath(kStudioA, "/presets")).json().value("presets").toArray();
    ASSERT_GE(presets.size(), 3);
    // Preset numbers start at 1 and array indexes at 0, so presets[1] is the preset the answer
    // below reports as number 2.
    const QString second = presets[1].toObject().value("name").toString();
    const HttpAnswer byName = checked("POST", unitPath(kStudioA, "/preset"), "/units/{name}/preset",
                                      QJsonDocument(QJsonObject{{"name", second}}).toJson());
    ASSERT_EQ(byName.status, 200) << byName.body.constData();
    EXPECT_EQ(byName.json().value("preset").toObject().value("number").toInt(), 2);

    // A changed parameter leaves the preset modified; the next change asks.
    const HttpAnswer set = checked("PUT", unitPath(kStudioA, "/parameters/Clipper%20Drive"),
                                   "/units/{name}/parameters/{control}", R"({"label":"+1.0dB"})");
    ASSERT_EQ(set.status, 200) << set.body.constData();
    EXPECT_EQ(set.json().value("label").toString(), "+1.0dB");
    // Polled rather than read once, as the status may show the change only some time after the PUT
    // was answered. The 409 below depends on the unit being marked modified.
    EXPECT_TRUE(waitUntil(
        [] { return gateway_->get(unitPath(kStudioA)).json().value("preset").toObject().value("modified").toBool(); }));
    // Without "confirm" the change is refused with 409 and the question as its message. The same
    // request with "confirm":true then goes through.
    const HttpAnswer asked = checked("POST", unitPath(kStudioA, "/preset"), "/units/{name}/preset", R"({"number":3})");
    EXPECT_EQ(asked.status, 409);
    EXPECT_EQ(asked.json().value("error").toObject().value("message").toString(),
              "WARN : Lose changes to current preset (y/[N])?");
    const HttpAnswer confirmed =
        checked("POST", unitPath(kStudioA, "/preset"), "/units/{name}/preset", R"({"number":3,"confirm":true})");
    EXPECT_EQ(confirmed.status, 200);
    EXPECT_EQ(gateway_->get(unitPath(kStudioA)).json().value("preset").toObject().value("number").toInt(), 3);
    // The log is JSON text, so the preset change is found by its quoted "what" field.
    EXPECT_TRUE(gateway_->log().contains(QStringLiteral("\"what\":\"preset\"")));
}

TEST_F(GatewayApi, ParametersByIdOrCaptionWithThePanelsLabels) {
    // The control is addressed by its id here and by its caption further down; both have to lead
    // to 1941.
    const HttpAnswer byPosition = checked("PUT", unitPath(kStudioA, "/parameters/1941"),
                                          "/units/{name}/parameters/{control}", R"({"position":60})");
    ASSERT_EQ(byPosition.status, 200);
    const QString label = byPosition.json().value("label").toString();
    EXPECT_FALSE(label.isEmpty());
    // The caption is given in lower case, while the preset test writes "Clipper%20Drive"; upper
    // and lower case must make no difference.
    const QJsonObject byCaption =
        checked("GET", unitPath(kStudioA, "/parameters/clipper%20drive"), "/units/{name}/parameters/{control}").json();
    EXPECT_EQ(byCaption.value("control").toInt(), 1941);
    EXPECT_EQ(byCaption.value("position").toInt(), 60);
    EXPECT_EQ(byCaption.value("label").toString(), label);
    // Closes the circle: position 60 gave a label, and sending that label back has to give
    // position 60 again. Here the label goes under the key "value", where the preset test uses
    // "label".
    const QJsonObject byLabel =
        gateway_
            ->send("PUT", unitPath(kStudioA, "/parameters/1941"), QJsonDocument(QJsonObject{{"value", label}}).toJson())
            .json();
    EXPECT_EQ(byLabel.value("position").toInt(), 60);
}

TEST_F(GatewayApi, BadRequestsGetJsonErrors) {
    // One request with the status and the error code it must get. The two are separate: 405
    // carries the code "bad_request", just as 400 does.
    struct Case {
        QByteArray method;
        QString path;
        QByteArray body;
        int status;
        const char* code;
    };
    // 70 * 1024 is 71680 characters, which puts the body over the listener's bound once it is
    // wrapped in JSON.
    const QString big = QString(70 * 1024, u'x');
    // A value of the wrong kind or out of range gets 400, while a well-formed one that names
    // nothing gets 404: preset number 0 is a bad request, 999 is not found. 2.5 must not be
    // rounded to a preset, and 1e300 fits no integer type, so the range has to be checked before
    // the number is converted.
    const std::vector<Case> cases = {
        {"GET", "/api/v1/units/Nobody", {}, 404, "not_found"},
        {"GET", "/api/v1/nothing", {}, 404, "not_found"},
        {"GET", "/api/v1/units/%00", {}, 404, "not_found"},
        {"DELETE", unitPath(kStudioA), {}, 405, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), "{not json", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), "[1,2]", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"number":0})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"number":2.5})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"number":1e300})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"number":-1e300})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"number":999})", 404, "not_found"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"name":"No Such Preset"})", 404, "not_found"},
        {"POST", unitPath(kStudioA, "/preset"), R"({"number":2,"confirm":"yes"})", 400, "bad_request"},
        {"GET", unitPath(kStudioA, "/parameters/Nothing%20Like%20This"), {}, 404, "not_found"},
        {"GET", unitPath(kStudioA, "/parameters/99999"), {}, 404, "not_found"},
        {"PUT", unitPath(kStudioA, "/parameters/1941"), R"({"position":100000})", 400, "bad_request"},
        {"PUT", unitPath(kStudioA, "/parameters/1941"), R"({"position":-1})", 400, "bad_request"},
        {"PUT", unitPath(kStudioA, "/parameters/1941"), R"({"position":1e300})", 400, "bad_request"},
        {"PUT", unitPath(kStudioA, "/parameters/1941"), R"({"position":3.5})", 400, "bad_request"},
        {"PUT", unitPath(kStudioA, "/parameters/1941"), R"({"label":"loud"})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/release"), R"({"minutes":"soon"})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/release"), R"({"minutes":0})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/release"), R"({"minutes":2.5})", 400, "bad_request"},
        {"POST", unitPath(kStudioA, "/release"), R"({"minutes":1e300})", 400, "bad_request"},
    };
    for (const Case& c : cases) {
        const HttpAnswer a = gateway_->send(c.method, c.path, c.body);
        // Only the first 60 bytes of the body go into the failure message, to keep it readable.
        EXPECT_EQ(a.status, c.status) << c.method.constData() << " " << c.path.toStdString() << " "
                                      << c.body.left(60).constData();
        const QJsonObject error = a.json().value("error").toObject();
        EXPECT_EQ(error.value("code").toString(), QLatin1String(c.code)) << c.path.toStdString();
        EXPECT_FALSE(error.value("message").toString().isEmpty());
    }
    // A body over the bound is refused by the listener before the API reads any of it.
    EXPECT_EQ(gateway_->send("POST", unitPath(kStudioA, "/preset"), QJsonDocument(QJsonObject{{"name", big}}).toJson())
                  .status,
              413);
    // After the whole series of refused requests the unit is still logged in.
    EXPECT_EQ(linkState(*gateway_, kStudioA), "connected"); // nothing of it reached the unit
}

// Looks for kSecret in the places where it could come out: answer bodies, the log since the start
// including the logins, the process arguments and the config file.
TEST_F(GatewayApi, ThePasswordIsInNoAnswerLogOrCommandLine) {
    const QStringList paths = {"/api/v1/units", unitPath(kStudioA),     unitPath(kStudioA, "/presets"),
                               "/metrics",      "/api/v1/openapi.json", unitPath(kStudioA, "/parameters/1941")};
    for (const QString& p : paths) EXPECT_FALSE(gateway_->get(p).body.contains(kSecret.toUtf8())) << p.toStdString();
    EXPECT_FALSE(gateway_->log().contains(kSecret));
    // Linux shows a process's arguments to other local users through this file, so a password
    // passed as an option would be readable there.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(gateway_->pid()));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    EXPECT_FALSE(cmdline.readAll().contains(kSecret.toUtf8()));
    // The config may only refer to the password file, not hold the password itself.
    QFile config(fleet_->folder().file("gateway.conf").c_str());
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_FALSE(config.readAll().contains(kSecret.toUtf8()));
}

// Uses kOther, so that kStudioA keeps its link. The test ends with the unit resumed and connected
// again.
TEST_F(GatewayApi, ReleaseHandsTheUnitOverUntilResumed) {
    const HttpAnswer released =
        checked("POST", unitPath(kOther, "/release"), "/units/{name}/release", R"({"minutes":5})");
    ASSERT_EQ(released.status, 200);
    ASSERT_TRUE(waitForState(*gateway_, kOther, "released"));
    const QJsonObject status = checked("GET", unitPath(kOther), "/units/{name}").json();
    const QDateTime until =
        QDateTime::fromString(status.value("link").toObject().value("releasedUntil").toString(), Qt::ISODate);
    // Five minutes were asked for; more than 240 seconds must be left, which allows up to a minute
    // for the release and the polling before it.
    EXPECT_GT(QDateTime::currentDateTimeUtc().secsTo(until), 4 * 60);
    EXPECT_TRUE(
        status.value("link").toObject().value("reason").toString().startsWith("released to a local user until"));
    // A release is deliberate, so it must raise no alarm although the link is down.
    EXPECT_TRUE(status.value("alarms").toArray().isEmpty());
    EXPECT_EQ(metric(*gateway_, QStringLiteral("tarvo_link_released{unit=\"%1\"}").arg(kOther)), 1.0);
    // The alarm's series has to be present with the value 0; a missing series would not equal 0.0.
    EXPECT_EQ(metric(*gateway_, QStringLiteral("tarvo_alarm_active{unit=\"%1\",alarm=\"link_down\"}").arg(kOther)),
              0.0);

    EXPECT_EQ(checked("POST", unitPath(kOther, "/resume"), "/units/{name}/resume").status, 200);
    ASSERT_TRUE(waitForState(*gateway_, kOther, "connected"));
    // One login in the suite set-up and one after the resume make 2. A link lost in an earlier
    // test would raise the count as well.
    EXPECT_EQ(metric(*gateway_, QStringLiteral("tarvo_link_connects_total{unit=\"%1\"}").arg(kOther)), 2.0);
}

} // namespace
} // namespace tarvo::testing
