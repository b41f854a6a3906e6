// The real gateway keeping several simulated units logged in: lost links,
// refused and busy units, reloads.
#include <signal.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "gateway/support/gateway_process.h"
#include "gateway/support/gateway_queries.h"
#include "gateway/support/unit_fleet.h"

namespace tarvo::testing {
namespace {

// Starts a gateway and its simulated units anew in each test and follows the links through loss,
// refusal, a busy unit, reload and on-demand use. States and reasons are read from the unit's
// status and the counters from /metrics. The difference matters for on-demand units, since reading
// the status asks for the unit and reading the metrics does not. The connection counters show
// whether a link stayed up, which the state alone cannot.
const QString kStudioA = QStringLiteral("Studio A");
const QString kStudioB = QStringLiteral("Studio B");
const QString kStudioC = QStringLiteral("Studio C");

// Builds the name of a metric as it stands in /metrics: "tarvo_link_up" and "Studio A" give
// tarvo_link_up{unit="Studio A"}. Both values go into a single arg() call, so a percent sign in
// the unit's name is not taken for a placeholder.
QString series(const char* name, const QString& unit) {
    return QStringLiteral("%1{unit=\"%2\"}").arg(QLatin1String(name), unit);
}

TEST(GatewayLinks, KeepsSeveralUnitsAndReconnectsTheOneThatWasLost) {
    UnitFleet fleet({kStudioA, kStudioB, kStudioC});
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started()) << gateway.log().toStdString();
    for (const QString& u : {kStudioA, kStudioB, kStudioC})
        ASSERT_TRUE(waitForState(gateway, u, "connected")) << u.toStdString();
    EXPECT_EQ(gateway.get("/api/v1/units").json().value("units").toArray().size(), 3);

    fleet.stopUnit(kStudioB);
    ASSERT_TRUE(waitForState(gateway, kStudioB, "lost"));
    EXPECT_EQ(metric(gateway, series("tarvo_link_up", kStudioB)), 0.0);
    // Exactly one loss is counted for the unit that was stopped.
    EXPECT_EQ(metric(gateway, series("tarvo_link_losses_total", kStudioB)), 1.0);
    EXPECT_EQ(linkState(gateway, kStudioA), "connected");
    EXPECT_EQ(metric(gateway, series("tarvo_link_up", kStudioC)), 1.0);

    ASSERT_TRUE(fleet.restartUnit(kStudioB));
    // The gateway has to find the unit again by itself, so it gets up to 90 seconds.
    ASSERT_TRUE(waitForState(gateway, kStudioB, "connected", 90000));
    // The counter goes on across the loss: the first login and the reconnection make 2. Studio A
    // stays at 1, which shows that its link was never renewed.
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioB)), 2.0);
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioA)), 1.0);
    EXPECT_EQ(gateway.stop(), 0) << gateway.log().toStdString();
}

TEST(GatewayLinks, ASilentUnitCountsAsLost) {
    UnitFleet fleet({kStudioA}, {"--stall-after", "2"});
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started());
    // Waits for the counter and not for the state "lost", because the state may move on with the
    // next attempt while the count remains. Until the series can be read it counts as 0.
    ASSERT_TRUE(
        waitUntil([&] { return metric(gateway, series("tarvo_link_losses_total", kStudioA)).value_or(0) >= 1; }));
    EXPECT_NE(linkState(gateway, kStudioA), "connected");
}

TEST(GatewayLinks, WrongPasswordIsRefusedAndTriedAgainOnlyAfterAGrowingPause) {
    UnitFleet fleet({kStudioA});
    // Gives this unit a password file of its own with a text the unit does not accept.
    fleet.unit(kStudioA).extra = QStringLiteral("password_file=%1\n").arg(fleet.passwordFile("wrong", "not-it"));
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started());
    ASSERT_TRUE(waitForState(gateway, kStudioA, "refused"));
    EXPECT_EQ(gateway.get(unitPath(kStudioA)).json().value("link").toObject().value("reason").toString(),
              "wrong password");
    // Three tries: the pause before the second is 2 s, before the third 4 s.
    const auto tries = [&] { return gateway.log().count(QStringLiteral("\"state\":\"connecting\"")); };
    // Two pauses of 2 and 4 seconds lie between three attempts; the 60 seconds leave room for the
    // attempts themselves.
    ASSERT_TRUE(waitUntil([&] { return tries() >= 3; }, 60000));
    QList<QDateTime> times;
    // Each matching log line is a JSON object whose "time" field gives the moment that attempt
    // began.
    for (const QString& line : gateway.log().split(u'\n')) {
        if (!line.contains(QStringLiteral("\"state\":\"connecting\""))) continue;
        times << QDateTime::fromString(QJsonDocument::fromJson(line.toUtf8()).object().value("time").toString(),
                                       Qt::ISODate);
    }
    ASSERT_GE(times.size(), 3);
    // Both limits lie one second below the pause, 1 for 2 s and 3 for 4 s, to allow for time
    // stamps in whole seconds.
    EXPECT_GE(times[0].secsTo(times[1]), 1); // at least 2 s, to the second
    EXPECT_GE(times[1].secsTo(times[2]), 3); // at least 4 s
}

TEST(GatewayLinks, AUnitInUseIsShownBusyAndTakenOnceFree) {
    UnitFleet fleet({kStudioA});
    // This connection takes the place of another user. It must be up before the gateway starts, or
    // the gateway could get the unit first.
    QTcpSocket other;
    other.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(fleet.unit(kStudioA).port));
    ensureQtApp();
    ASSERT_TRUE(other.waitForConnected(10000));
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started());
    ASSERT_TRUE(waitForState(gateway, kStudioA, "busy"));
    // Nothing tells the gateway that the unit is free; it has to find out by trying again.
    other.disconnectFromHost();
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected", 90000));
}

TEST(GatewayLinks, ReloadAddsAndRemovesUnitsAndTheOthersStayConnected) {
    UnitFleet fleet({kStudioA, kStudioB});
    // Both units are running, but only Studio A is in the config, so the gateway does not know
    // Studio B yet.
    const QString config = fleet.writeConfig({kStudioA});
    GatewayProcess gateway(config);
    ASSERT_TRUE(gateway.started());
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected"));
    EXPECT_EQ(gateway.get(unitPath(kStudioB)).status, 404);

    // Writes the config again for the gateway to read; nothing changes until SIGHUP tells it to.
    fleet.writeConfig({kStudioA, kStudioB});
    gateway.signal(SIGHUP);
    ASSERT_TRUE(waitForState(gateway, kStudioB, "connected"));
    // Still 1: the reload did not drop and renew the link of a unit that stayed in the config.
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioA)), 1.0);

    fleet.writeConfig({kStudioB});
    gateway.signal(SIGHUP);
    // Polled, because the signal returns before the gateway has reloaded.
    ASSERT_TRUE(waitUntil([&] { return gateway.get(unitPath(kStudioA)).status == 404; }));
    EXPECT_EQ(linkState(gateway, kStudioB), "connected");
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioB)), 1.0);
    // The series of a removed unit disappears altogether; it does not stay behind with the value
    // 0.
    EXPECT_FALSE(metric(gateway, series("tarvo_link_up", kStudioA)).has_value());
    EXPECT_EQ(gateway.stop(), 0) << gateway.log().toStdString();
}

TEST(GatewayLinks, APasswordFileOthersMayReadIsRefused) {
    // Reading by the group, reading by others, and reading and writing by the group are each
    // enough for a refusal.
    for (int mode : {0640, 0604, 0660}) {
        UnitFleet fleet({kStudioA});
        fleet.unit(kStudioA).extra =
            QStringLiteral("password_file=%1\n").arg(fleet.passwordFile("open", "tarvo", mode));
        const QString config = fleet.writeConfig();
        GatewayProcess gateway(config);
        ASSERT_TRUE(gateway.started());
        // The state is the same as for a wrong password; only the reason tells the two apart.
        ASSERT_TRUE(waitForState(gateway, kStudioA, "refused")) << mode;
        EXPECT_TRUE(gateway.get(unitPath(kStudioA))
                        .json()
                        .value("link")
                        .toObject()
                        .value("reason")
                        .toString()
                        .contains("too open"));

        // --check-config has to find the same problem before the service is started, and to name
        // the command that cures it.
        QProcess check;
        check.start(QString::fromLatin1(gatewayPath()),
                    {QStringLiteral("--check-config"), QStringLiteral("--config"), config});
        ASSERT_TRUE(check.waitForFinished(20000));
        EXPECT_NE(check.exitCode(), 0);
        EXPECT_TRUE(QString::fromUtf8(check.readAllStandardError()).contains("chmod 600"));
    }
}

TEST(GatewayLinks, OnDemandUnitConnectsWhenAsked) {
    UnitFleet fleet({kStudioA});
    fleet.unit(kStudioA).extra = QStringLiteral("on_demand=true\n");
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started());
    // Metrics do not ask for a unit; the status does.
    EXPECT_EQ(metric(gateway, series("tarvo_link_up", kStudioA)), 0.0);
    // Has to be read before the first status request, which would itself start the connection.
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioA)), 0.0);
    // The polling does the asking here: waitForState() reads the unit's status, and that makes the
    // gateway connect.
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected"));
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioA)), 1.0);
}

TEST(GatewayLinks, OnDemandUnitIsLetGoWhenNobodyAsks) {
    UnitFleet fleet({kStudioA});
    // One second without a request is enough for the gateway to let the unit go.
    fleet.unit(kStudioA).extra = QStringLiteral("on_demand=true\non_demand_idle_seconds=1\n");
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started());
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected"));
    // Only /metrics from now on: it asks for no unit.
    ASSERT_TRUE(waitUntil([&] { return metric(gateway, series("tarvo_link_up", kStudioA)) == 0.0; }));
    // Letting the unit go on purpose counts neither as a loss nor as a reason for the link_down
    // alarm.
    EXPECT_EQ(metric(gateway, series("tarvo_link_losses_total", kStudioA)), 0.0);
    EXPECT_EQ(metric(gateway, QStringLiteral("tarvo_alarm_active{unit=\"%1\",alarm=\"link_down\"}").arg(kStudioA)),
              0.0);
    // The sim sees the gateway log out before it goes.
    bool loggedOut = false;
    // The whole line must be "logout": the gateway has to end the session properly and not just
    // close the connection.
    for (const std::string& line : fleet.unit(kStudioA).sim->receivedLines()) loggedOut = loggedOut || line == "logout";
    EXPECT_TRUE(loggedOut);
    EXPECT_TRUE(waitForState(gateway, kStudioA, "connected")); // asking again connects again
    // The first login and the one after the idle time.
    EXPECT_EQ(metric(gateway, series("tarvo_link_connects_total", kStudioA)), 2.0);
}

} // namespace
} // namespace tarvo::testing
