// bench-deps: tarvo_app tarvo_sim_process
//
// The desktop program as a user runs it, on whatever display Qt is given
// (run it under xvfb-run for a real X window; bench/run-desktop-bench.sh
// does), against the simulated unit:
//   BM_StartUp          start-up to the first painted frame of both panes
//   BM_IdleDisconnected CPU with no connection, the main menu shown
//   BM_Metering/<page>/<ms between meter reports>
//                       CPU while connected and metering, and resident
//                       memory at the end; page 0 is the main menu, page 1
//                       the main menu with the seven band windows open,
//                       each a page with a meter of its own.
// CPU is the process's (all its threads) from /proc/self/stat, in percent
// of one core, over kMeasureSeconds (kIdleMeasureSeconds idle); while
// metering also from the process's CPU clock (cpu_clock_pct), which counts
// in nanoseconds where /proc/self/stat counts in 10 ms ticks.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>

#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/display_transport.h"
#include "app/main_window.h"
#include "app/shell.h"
#include "panel/panel.h"
#include "panel/panel_block_windows.h"
#include "platform/qt/qt_settings_store.h"
#include "support/panel_session.h"
#include "support/process_usage.h"
#include "support/qt_app.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"

namespace {

using namespace tarvo;
using bench::CpuFigures;
using bench::cpuFiguresOver;
using bench::cpuPercentOver;
using bench::residentMb;
using bench::runFor;

constexpr int kMeasureSeconds = 20;
// Idle, the process uses a few clock ticks (10 ms each) in a minute: a longer
// stretch gives the figure a finer grain.
constexpr int kIdleMeasureSeconds = 60;
constexpr int kSettleMs = 2000; // the session comes up, the preset list arrives
constexpr int kMainMenu = 0;
constexpr int kBandWindows = 1;
constexpr int kBandPages[] = {page_id::LowBandAgc, page_id::HighBandAgc, page_id::SuperLowLimiter, page_id::LowLimiter,
                              page_id::MidLimiter, page_id::HighLimiter, page_id::SuperHighLimiter};

// Notes the first paint of each pane of the main window.
class FirstPaints : public QObject {
public:
    bool meters = false;
    bool controls = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            if (o->objectName() == "Tarvo meters") meters = true;
            if (o->objectName() == "Tarvo controls") controls = true;
        }
        return false;
    }
};

// The application, reaching the display as the program does.
QApplication& benchApp() {
    preferSocketXTransport();
    return testing::qtApp();
}

// A shell with its own settings file, which goes with it.
struct BenchShell {
    QString settings = QString::fromStdString("/tmp/tarvo-desktop-bench-" + std::to_string(getpid()) + ".conf");
    Shell shell{std::make_unique<platform::QtSettingsStore>(settings)};
    BenchShell() {
        shell.setMessagePresenter([](std::string_view, std::string_view) {});
    }
    ~BenchShell() { QFile::remove(settings); }
};

void BM_StartUp(benchmark::State& state) {
    benchApp();
    for (auto _ : state) {
        FirstPaints paints;
        qApp->installEventFilter(&paints);
        QElapsedTimer startup;
        startup.start();
        BenchShell bench;
        bench.shell.start();
        while (!(paints.meters && paints.controls) && startup.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.counters["startup_ms"] = startup.nsecsElapsed() / 1e6;
        qApp->removeEventFilter(&paints);
    }
}
BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleDisconnected(benchmark::State& state) {
    benchApp();
    for (auto _ : state) {
        BenchShell bench;
        bench.shell.start();
        runFor(kSettleMs);
        state.counters["cpu_pct"] = cpuPercentOver(kIdleMeasureSeconds);
    }
}
BENCHMARK(BM_IdleDisconnected)->Iterations(1)->Unit(benchmark::kSecond);

void BM_Metering(benchmark::State& state) {
    benchApp();
    const int view = static_cast<int>(state.range(0));
    const int meterMs = static_cast<int>(state.range(1));
    testing::SimProcess unit({"--meter-ms", std::to_string(meterMs)});
    if (!unit.started()) {
        state.SkipWithError("the simulated unit did not start");
        return;
    }
    for (auto _ : state) {
        BenchShell bench;
        bench.shell.start();
        bench.shell.setCurrentConnectionName("Bench");
        if (testing::openPanelSession(bench.shell.panel(), unit.target(), "tarvo") != 0) {
            state.SkipWithError("could not log in");
            return;
        }
        if (view == kBandWindows)
            for (int page : kBandPages) bench.shell.panel().blockWindows().open(page);
        runFor(kSettleMs);
        const CpuFigures cpu = cpuFiguresOver(kMeasureSeconds);
        state.counters["cpu_pct"] = cpu.ticks;
        state.counters["cpu_clock_pct"] = cpu.clock;
        state.counters["rss_mb"] = residentMb();
    }
}
BENCHMARK(BM_Metering)
    ->ArgNames({"page", "meter_ms"})
    ->Args({kMainMenu, 33})
    ->Args({kBandWindows, 33})
    ->Args({kMainMenu, 100})
    ->Args({kMainMenu, 10})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
