// A unit that keeps the gateway waiting holds up no other unit and no
// request; a listen address that is no IP address is refused at start.
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <gtest/gtest.h>

#include "gateway/support/gateway_process.h"
#include "gateway/support/gateway_queries.h"
#include "gateway/support/unit_fleet.h"

namespace tarvo::testing {
namespace {

const QString kSlow = QStringLiteral("Slow");
const QString kQuick = QStringLiteral("Quick");

TEST(GatewayIsolation, AUnitThatStopsAnsweringHoldsUpNoOther) {
    UnitFleet fleet({kQuick});
    UnitFleet slowFleet({kSlow}, {"--stall-on", "preset"});
    // One config holding both units.
    slowFleet.unit(kSlow).extra.clear();
    QString config = QString::fromStdString(TempFolder::read(slowFleet.writeConfig().toStdString()));
    config += QStringLiteral("[unit.%1]\ntarget=127.0.0.1:%2\npassword_file=%3\n")
                  .arg(kQuick)
                  .arg(fleet.unit(kQuick).port)
                  .arg(fleet.defaultPasswordFile);
    const std::string path = slowFleet.folder().file("both.conf");
    TempFolder::write(path, config.toStdString());
    GatewayProcess gateway(QString::fromStdString(path));
    ASSERT_TRUE(gateway.started());
    ASSERT_TRUE(waitForState(gateway, kSlow, "connected"));
    ASSERT_TRUE(waitForState(gateway, kQuick, "connected"));
    ASSERT_TRUE(waitUntil([&] { return gateway.get(unitPath(kSlow)).json().value("preset").isObject(); }));

    // The slow unit's preset change waits for an answer that never comes ...
    QNetworkAccessManager manager;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(gateway.port()).arg(unitPath(kSlow, "/preset"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* pending = manager.post(request, QByteArrayLiteral(R"({"number":2,"confirm":true})"));
    // A second client gives up on its request before the answer comes.
    QNetworkReply* abandoned = manager.get(QNetworkRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(gateway.port()).arg(unitPath(kSlow, "/presets")))));
    ASSERT_TRUE(waitUntil([&] {
        for (const std::string& line : slowFleet.unit(kSlow).sim->receivedLines()) {
            if (line.rfind("preset 2", 0) == 0) return true;
        }
        return false;
    }));
    // ... while the other unit and the server answer.
    const HttpAnswer quick = gateway.get(unitPath(kQuick, "/presets"));
    EXPECT_EQ(quick.status, 200);
    EXPECT_EQ(gateway.get("/metrics").status, 200);
    EXPECT_FALSE(pending->isFinished()); // the slow unit's answer has not come
    const HttpAnswer slowStatus = gateway.get(unitPath(kSlow));
    EXPECT_EQ(slowStatus.status, 200);

    abandoned->abort();
    abandoned->deleteLater();

    // In the end the slow request gets an error of its own.
    ASSERT_TRUE(waitUntil([&] { return pending->isFinished(); }, 60000));
    const int status = pending->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    EXPECT_GE(status, 500);
    EXPECT_TRUE(QJsonDocument::fromJson(pending->readAll()).object().value("error").isObject());
    pending->deleteLater();
    // The answer to the client that left went nowhere; the service goes on.
    EXPECT_EQ(gateway.get(unitPath(kQuick)).status, 200);
    EXPECT_EQ(gateway.stop(), 0) << gateway.log().toStdString();
}

TEST(GatewayIsolation, DoesNotStartOnAListenAddressItCannotRead) {
    TempFolder folder;
    const std::string path = folder.file("gateway.conf");
    TempFolder::write(path, "[server]\nlisten=localhost:8080\n");
    QProcess gateway;
    gateway.start(QString::fromLatin1(gatewayPath()), {QStringLiteral("--config"), QString::fromStdString(path)});
    ASSERT_TRUE(gateway.waitForFinished(20000));
    EXPECT_NE(gateway.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(gateway.readAllStandardError()).contains("no IP address"));
}

} // namespace
} // namespace tarvo::testing
