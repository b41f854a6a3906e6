// bench-deps: tarvo_gateway_web tarvo_panel tarvo_platform_qt tarvo_resources
// The panel in browsers, over loopback WebSockets: a key press to the
// changed pixels a viewer can paint (the PNGs decoded), the meter frames'
// bandwidth a viewer at 1x and 2x while the unit reports 30 times a second,
// and the CPU that 20 viewers add to the unit's and the server's threads.
// The unit (a real panel, no link) runs on a thread of its own, the server
// on another, the viewers on the main thread, as in the gateway.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHttpServer>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <pthread.h>
#include <time.h>

#include <functional>
#include <memory>
#include <vector>

#include "gateway/web/feed_routes.h"
#include "gateway/web/feed_sockets.h"
#include "gateway/web/fleet_feed.h"
#include "gateway/web/fleet_source.h"
#include "gateway/web/panel_frame.h"
#include "gateway/web/panel_viewer_hub.h"
#include "gateway/web/unit_panel_access.h"
#include "gateway/web/web_panel.h"
#include "panel/panel.h"
#include "tables/control_ids.h"

namespace {

using namespace tarvo;
using namespace tarvo::gateway;

constexpr int kReportIntervalMs = 1000 / 30;
constexpr int kMeasureMs = 3000;
constexpr int kWaitLimitMs = 10000;

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "web_panel_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* instance = new QGuiApplication(argc, argv);
    return *instance;
}

void spinUntil(const std::function<bool()>& done, int limitMs = kWaitLimitMs) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs call on the object's thread and waits for it.
void runOn(QObject* context, const std::function<void()>& call) {
    QMetaObject::invokeMethod(context, call, Qt::BlockingQueuedConnection);
}

double threadCpuSeconds(pthread_t thread) {
    clockid_t clock{};
    timespec t{};
    if (pthread_getcpuclockid(thread, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class NoFleet final : public FleetSource {
public:
    QStringList names() const override { return {}; }
    QByteArray unitJson(const QString&) const override { return {}; }
};

// One unit on its thread, and the server on another.
class Rig final : public UnitPanelAccess {
public:
    Rig() {
        app();
        unitThread_.start();
        serverThread_.start();
        unitContext_ = new QObject;
        unitContext_->moveToThread(&unitThread_);
        serverContext_ = new QObject;
        serverContext_->moveToThread(&serverThread_);
        runOn(unitContext_, [this] {
            unitPthread_ = pthread_self();
            panel_ = std::make_unique<Panel>();
            web_ = std::make_unique<WebPanel>(*panel_);
            panel_->attachWindows(&web_->windows(), nullptr);
            panel_->buildBasePages();
            panel_->security().setLevel(3);
            panel_->setSessionResult(0);
            panel_->goToPage(page_id::Input, PageEntry::FromMenu);
            panel_->drawMeterStrip();
            panel_->drawPanel();
        });
        runOn(serverContext_, [this] {
            serverPthread_ = pthread_self();
            server_ = std::make_unique<QHttpServer>();
            hub_ = std::make_unique<PanelViewerHub>(*this, [](const QWebSocket&) {
                return std::optional<ViewerRights>(ViewerRights{QStringLiteral("bench"), true});
            });
            feed_ = std::make_unique<FleetFeed>(fleet_, [](const QWebSocket&) { return std::nullopt; });
            routeFeeds(*server_);
            sockets_ = std::make_unique<FeedSockets>(*server_, *hub_, *feed_);
            port_ = server_->listen(QHostAddress::LocalHost, 0);
        });
    }
    ~Rig() override {
        stopReports();
        runOn(serverContext_, [this] {
            sockets_.reset();
            feed_.reset();
            hub_.reset();
            server_.reset();
        });
        runOn(unitContext_, [this] {
            panel_->attachWindows(nullptr, nullptr);
            web_.reset();
            panel_.reset();
        });
        unitContext_->deleteLater();
        serverContext_->deleteLater();
        unitThread_.quit();
        serverThread_.quit();
        unitThread_.wait();
        serverThread_.wait();
    }

    bool hasUnit(const QString& name) const override { return name == QLatin1String("Bench"); }
    bool post(const QString& name, std::function<void(WebPanel&)> call) override {
        if (!hasUnit(name)) return false;
        QMetaObject::invokeMethod(
            unitContext_, [this, call = std::move(call)] { call(*web_); }, Qt::QueuedConnection);
        return true;
    }

    // The unit's meter reports, 30 a second: new readings, the meter strip drawn.
    void startReports() {
        runOn(unitContext_, [this] {
            reports_ = std::make_unique<QTimer>();
            QObject::connect(reports_.get(), &QTimer::timeout, [this] {
                static constexpr int kMeters[] = {450, 451, 452, 453, 454, 455, 456, 460, 461, 462, 463, 464, 466};
                int k = 0;
                ++step_;
                for (int id : kMeters) panel_->setWidgetValue(id, (step_ * 7 + k++ * 11) % 64);
                panel_->drawMeterStrip();
            });
            reports_->start(kReportIntervalMs);
        });
    }
    void stopReports() {
        runOn(unitContext_, [this] { reports_.reset(); });
    }
    double cpuSeconds() const { return threadCpuSeconds(unitPthread_) + threadCpuSeconds(serverPthread_); }
    QUrl panelUrl(int scale) const {
        return QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/units/Bench/panel?scale=%2").arg(port_).arg(scale));
    }

private:
    QThread unitThread_;
    QThread serverThread_;
    QObject* unitContext_ = nullptr;
    QObject* serverContext_ = nullptr;
    pthread_t unitPthread_{};
    pthread_t serverPthread_{};
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<WebPanel> web_;
    std::unique_ptr<QTimer> reports_;
    int step_ = 0;
    NoFleet fleet_;
    std::unique_ptr<QHttpServer> server_;
    std::unique_ptr<PanelViewerHub> hub_;
    std::unique_ptr<FleetFeed> feed_;
    std::unique_ptr<FeedSockets> sockets_;
    quint16 port_ = 0;
};

// A viewer that counts what it receives and decodes each PNG, as a page does.
struct Viewer {
    explicit Viewer(const QUrl& url, bool decode)
        : socket(QStringLiteral("http://") + url.host() + ":" + QString::number(url.port())) {
        QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this, decode](const QByteArray& m) {
            bytes += m.size();
            ++frames;
            const auto frame = decodePanelFrame(m);
            if (!frame) return;
            bool controls = false;
            for (const PanePicture& picture : frame->pictures) {
                controls = controls || picture.pane.pane == PaneId::Controls;
                ++pictures;
                if (!decode) continue;
                QImage image;
                image.loadFromData(picture.png, "PNG");
                benchmark::DoNotOptimize(image.constBits());
            }
            if (controls) ++controlFrames;
        });
        socket.open(url);
        spinUntil([this] { return frames >= 1; }); // the whole picture
    }
    QWebSocket socket;
    qint64 bytes = 0;
    int frames = 0;
    int controlFrames = 0;
    int pictures = 0; // PNGs in the frames
};

void BM_KeyToCanvas(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Rig rig;
    Viewer viewer(rig.panelUrl(scale), true);
    bool forward = true;
    for (auto _ : state) {
        // Past the stream's frame interval, as between a user's key presses.
        QThread::msleep(kReportIntervalMs + 5);
        const int before = viewer.controlFrames;
        const auto start = std::chrono::steady_clock::now();
        viewer.socket.sendTextMessage(forward ? QStringLiteral(R"({"type":"key","pane":"controls","key":"PageDown"})")
                                              : QStringLiteral(R"({"type":"key","pane":"controls","key":"PageUp"})"));
        forward = !forward;
        spinUntil([&] { return viewer.controlFrames > before; });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

// Bytes a second that one viewer receives while only the meters move.
void BM_MeterBandwidth(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Rig rig;
    Viewer viewer(rig.panelUrl(scale), false);
    rig.startReports();
    for (auto _ : state) {
        const qint64 bytes = viewer.bytes;
        const int frames = viewer.frames;
        const int pictures = viewer.pictures;
        QDeadlineTimer end(kMeasureMs);
        spinUntil([&] { return end.hasExpired(); }, kMeasureMs + 1000);
        state.counters["kB_per_s"] = static_cast<double>(viewer.bytes - bytes) / 1024.0 / (kMeasureMs / 1000.0);
        state.counters["messages_per_s"] = (viewer.frames - frames) / (kMeasureMs / 1000.0);
        state.counters["pictures_per_s"] = (viewer.pictures - pictures) / (kMeasureMs / 1000.0);
    }
    rig.stopReports();
}

// The gateway's CPU (its unit's and its server's threads), in percent of
// one core, for that unit reporting 30 times a second: with no viewer,
// with 20 viewers at 2x, and what the viewers add.
double gatewayCpuPercent(const Rig& rig) {
    const double cpu = rig.cpuSeconds();
    QDeadlineTimer end(kMeasureMs);
    spinUntil([&] { return end.hasExpired(); }, kMeasureMs + 1000);
    return (rig.cpuSeconds() - cpu) * 100.0 / (kMeasureMs / 1000.0);
}

void BM_TwentyViewersCpu(benchmark::State& state) {
    constexpr int kViewers = 20;
    Rig rig;
    rig.startReports();
    for (auto _ : state) {
        const double alone = gatewayCpuPercent(rig);
        std::vector<std::unique_ptr<Viewer>> viewers;
        for (int i = 0; i < kViewers; ++i) viewers.push_back(std::make_unique<Viewer>(rig.panelUrl(2), false));
        const double watched = gatewayCpuPercent(rig);
        state.counters["cpu_percent_no_viewer"] = alone;
        state.counters["cpu_percent_20_viewers"] = watched;
        state.counters["cpu_percent_added"] = watched - alone;
    }
    rig.stopReports();
}

BENCHMARK(BM_KeyToCanvas)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MeterBandwidth)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyViewersCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
