// A real prometheus scraping the real gateway: the series arrive and can be
// queried.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "gateway/support/gateway_process.h"
#include "gateway/support/gateway_queries.h"
#include "gateway/support/unit_fleet.h"

namespace tarvo::testing {
namespace {

// Port 0 lets the system choose a port. The probe closes when the function returns, which leaves
// the number free for prometheus to bind.
quint16 freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The value of the first series a query gives, or "" when none.
QString queryValue(quint16 port, const QString& promql) {
    QNetworkAccessManager manager;
    QUrl url(QStringLiteral("http://127.0.0.1:%1/api/v1/query").arg(port));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("query"), promql);
    url.setQuery(q);
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QEventLoop loop;
    // Makes the request synchronous: the loop ends when the reply is finished or after 10 s,
    // whichever comes first. A refused connection leaves no body, which parses to an empty object
    // and ends as "".
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    reply->deleteLater();
    const QJsonArray result = answer.value("data").toObject().value("result").toArray();
    if (result.isEmpty()) return {};
    // A query result holds its sample as [time, "value"], so index 1 is the value, and it is text.
    // That is why callers compare with "1" and not with a number.
    return result[0].toObject().value("value").toArray().at(1).toString();
}

// The order matters: the gateway must be listening before its port can go into the scrape config,
// and that file must be complete before prometheus starts and reads it.
TEST(PrometheusScrape, SeesLinkUpAndLevels) {
    UnitFleet fleet({kStudioA});
    GatewayProcess gateway(fleet.writeConfig());
    ASSERT_TRUE(gateway.started());
    ASSERT_TRUE(waitForState(gateway, kStudioA, "connected"));

    const QString dir = QString::fromStdString(fleet.folder().file("prometheus"));
    QDir().mkpath(dir + "/data");
    QFile config(dir + "/prometheus.yml");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // A scrape every second, far below the default of a minute, lets the series arrive well within
    // the waits below.
    config.write(QStringLiteral("global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\nscrape_configs:\n"
                                "  - job_name: tarvo-gateway\n    static_configs:\n      - targets: ['127.0.0.1:%1']\n")
                     .arg(gateway.port())
                     .toUtf8());
    config.close();
    const quint16 port = freeLoopbackPort();
    QProcess prometheus;
    // Merging the channels puts what prometheus logs on stderr into readAll(), so the failure
    // message below can show its last 2000 bytes.
    prometheus.setProcessChannelMode(QProcess::MergedChannels);
    prometheus.start(QStringLiteral("prometheus"), {QStringLiteral("--config.file=") + dir + "/prometheus.yml",
                                                    QStringLiteral("--storage.tsdb.path=") + dir + "/data",
                                                    QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(prometheus.waitForStarted(10000)) << "prometheus is not installed";

    const QString up = QStringLiteral("tarvo_link_up{unit=\"%1\"}").arg(kStudioA);
    // The 60 s also cover the start of prometheus: until it answers, queryValue() gives "" and the
    // poll goes on.
    EXPECT_TRUE(waitUntil([&] { return queryValue(port, up) == "1"; }, 60000))
        << prometheus.readAll().right(2000).constData();
    const QString level = QStringLiteral("tarvo_input_level_db{unit=\"%1\",channel=\"left\"}").arg(kStudioA);
    EXPECT_TRUE(waitUntil([&] { return !queryValue(port, level).isEmpty(); }, 30000));
    EXPECT_LE(queryValue(port, level).toDouble(), 0.0);
    // Prometheus makes the series "up" itself for each target; 1 means that its last scrape of the
    // gateway succeeded.
    EXPECT_EQ(queryValue(port, QStringLiteral("up{job=\"tarvo-gateway\"}")), "1");

    prometheus.terminate();
    // Allows 20 s for an orderly end before the kill. The last wait collects a killed process
    // before the QProcess is destroyed, and returns at once when it has already ended.
    if (!prometheus.waitForFinished(20000)) prometheus.kill();
    prometheus.waitForFinished(5000);
}

} // namespace
} // namespace tarvo::testing
