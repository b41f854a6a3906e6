// bench-deps: tarvo_sim_process Qt6::Core Qt6::Network
//
// tarvo-gateway watching 1, 10 and 50 simulated units, all metering:
//   cpu_pct      the gateway's CPU (all threads) over 10 s once every unit is
//                connected, in percent of one core
//   rss_mb       its resident memory at the end of that stretch
//   metrics_ms   mean time to answer GET /metrics (20 requests)
//   units_ms     mean time to answer GET /api/v1/units (20 requests)
// Run: build/release/bench/gateway_bench (the gateway is found beside it in
// ../src/gateway/).
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "support/sim_process.h"

namespace {

constexpr int kMeasureMs = 10000;
constexpr int kRequests = 20;

// QCoreApplication keeps references to argc and argv, so both are static and outlive this call.
// The application is created on the first call and never deleted; it has to exist before the event
// loops and the network manager below are used.
QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "gateway_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a = new QCoreApplication(argc, argv);
    return *a;
}

// Turns the asynchronous GET into a blocking call: a local event loop runs until the reply
// finishes or 30 s have passed. Errors are not reported apart from the body, so a caller sees
// whatever bytes had arrived, perhaps none. The loop is also the timer's context object, so a
// timer still pending when the request ends goes with it.
QByteArray fetch(QNetworkAccessManager& manager, int port, const char* path) {
    QNetworkReply* reply =
        manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

// utime + stime of a process, in clock ticks.
long long cpuTicks(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    // The command name, in parentheses, may itself contain spaces, so splitting starts after the
    // last ")" and the space behind it. Index 0 is then field 3 of the line, which puts utime
    // (field 14) at 11 and stime (field 15) at 12.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
}

double rssMb(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The kernel gives the figure in kB after padding: "VmRSS:   51200 kB" yields 50.0.
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// The requests go out one after another, each waiting for the last. One that runs into the limit
// in fetch adds 30000 ms to the sum, or 1500 ms to the mean of 20.
double meanRequestMs(QNetworkAccessManager& manager, int port, const char* path) {
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kRequests; ++i) fetch(manager, port, path);
    return static_cast<double>(t.nsecsElapsed()) / 1e6 / kRequests;
}

void BM_GatewayUnits(benchmark::State& state) {
    app();
    const int units = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString password = dir.filePath("password");
    {
        // The inner scope closes the file, so its content is written out before the gateway is
        // started.
        QFile f(password);
        f.open(QIODevice::WriteOnly);
        f.write("tarvo\n");
    }
    ::chmod(password.toLocal8Bit().constData(), 0600);
    std::vector<std::unique_ptr<tarvo::testing::SimProcess>> sims;
    // Port 0 lets the system pick a free port; the real number is read back from the gateway's
    // output below.
    QString config = QStringLiteral("[server]\nlisten=127.0.0.1:0\n");
    for (int i = 0; i < units; ++i) {
        sims.push_back(std::make_unique<tarvo::testing::SimProcess>(std::vector<std::string>{"--log-no-meters"}));
        config += QStringLiteral("[unit.U%1]\ntarget=127.0.0.1:%2\npassword_file=%3\n")
                      .arg(i)
                      .arg(sims.back()->port())
                      .arg(password);
    }
    {
        QFile f(dir.filePath("gateway.conf"));
        f.open(QIODevice::WriteOnly);
        f.write(config.toUtf8());
    }
    QProcess gateway;
    gateway.start(QCoreApplication::applicationDirPath() + "/../src/gateway/tarvo-gateway",
                  {QStringLiteral("--config"), dir.filePath("gateway.conf")});
    gateway.waitForReadyRead(20000);
    const auto m =
        QRegularExpression(QStringLiteral(":(\\d+)/")).match(QString::fromUtf8(gateway.readAllStandardOutput()));
    if (!m.hasMatch()) {
        state.SkipWithError("the gateway did not start");
        return;
    }
    const int port = m.captured(1).toInt();
    QNetworkAccessManager manager;
    QElapsedTimer waited;
    waited.start();
    // An empty or unparsable answer becomes an empty array and counts as no unit connected, so it
    // just leads to another try. The time limit is looked at only after a fetch has returned.
    for (;;) {
        int connected = 0;
        for (const QJsonValue& u :
             QJsonDocument::fromJson(fetch(manager, port, "/api/v1/units")).object().value("units").toArray())
            connected += u.toObject().value("link").toObject().value("state").toString() == u"connected" ? 1 : 0;
        if (connected == units) break;
        if (waited.elapsed() > 120000) {
            state.SkipWithError("not every unit connected");
            return;
        }
        QThread::msleep(200);
    }
    for (auto _ : state) {
        const long long before = cpuTicks(gateway.processId());
        QElapsedTimer t;
        t.start();
        // Only the gateway's ticks are read, so the work of this loop does not enter cpu_pct. The
        // sleep sets its pace, since processEvents returns as soon as nothing is pending.
        while (t.elapsed() < kMeasureMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
            QThread::msleep(100);
        }
        const long long after = cpuTicks(gateway.processId());
        // The loop can overrun kMeasureMs by a round, so the division uses the time that really
        // passed. With 100 ticks a second, 150 ticks over 10 s give 15 percent.
        const double seconds = static_cast<double>(t.elapsed()) / 1000.0;
        state.counters["cpu_pct"] =
            100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
        state.counters["rss_mb"] = rssMb(gateway.processId());
        // Requested after the second tick reading, so that answering these does not count towards
        // cpu_pct.
        state.counters["metrics_ms"] = meanRequestMs(manager, port, "/metrics");
        state.counters["units_ms"] = meanRequestMs(manager, port, "/api/v1/units");
    }
    gateway.terminate();
    gateway.waitForFinished(60000);
}

} // namespace

BENCHMARK(BM_GatewayUnits)->Arg(1)->Arg(10)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
