// bench-deps: tarvo_panel tarvo_platform_qt tarvo_resources
// Painting the front panel: a full repaint of both panes (everything marked,
// meter strip and controls pane drawn) and the 30 ms meter refresh (new
// readings, meter strip drawn). Medians over repetitions; the budgets are a
// full repaint under 2 ms and a meter refresh under 0.5 ms.
// The last argument is Qt's thread pool: 0 as Qt sets it up, 1 with one
// thread, so that painting stays on the calling thread (Qt hands fills and
// blits of 96 rows or more to its pool, and the hand-over costs more than
// it saves on panes this small).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QThread>
#include <QThreadPool>

#include <functional>
#include <string_view>

#include "panel/panel.h"
#include "panel/panel_windows.h"
#include "platform/qt/qt_surface.h"

namespace {

using namespace tarvo;

QGuiApplication& app() {
    static int argc = 1;
    static char name[] = "panel_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* instance = new QGuiApplication(argc, argv);
    return *instance;
}

class BenchWindows final : public PanelWindows {
public:
    explicit BenchWindows(qreal ratio) : meter(320, 240, ratio), control(320, 240, ratio) {}
    platform::Surface& meterSurface() override { return meter; }
    platform::Surface& controlSurface() override { return control; }
    void meterPaneChanged() override {}
    void controlPaneChanged() override {}
    int createBlockWindow(std::string_view, int, int) override { return 0; }
    void setBlockWindowTitle(int, std::string_view) override {}
    void showBlockWindow(int) override {}
    void activateBlockWindow(int) override {}
    void closeBlockWindow(int) override {}
    void invalidateBlockWindow(int) override {}
    void runNestedLoopUntil(const std::function<bool()>&) override {}

    platform::QtSurface meter;
    platform::QtSurface control;
};

// A panel at level 3 showing a page, its panes on Qt surfaces; no link
// (painting reads nothing from it).
struct BenchPanel {
    BenchPanel(int pageId, qreal ratio, bool oneThread) : windows(ratio), panel(nullptr) {
        app();
        QThreadPool::globalInstance()->setMaxThreadCount(oneThread ? 1 : QThread::idealThreadCount());
        panel.attachWindows(&windows, nullptr);
        panel.buildBasePages();
        panel.security().setLevel(3);
        panel.setSessionResult(0);
        panel.goToPage(pageId, PageEntry::FromMenu);
        // Warm up: bitmaps loaded, fonts resolved.
        panel.invalidateAll();
        panel.drawMeterStrip();
        panel.drawPanel();
        windows.meter.image();
        windows.control.image();
    }

    void showReadings(int step) {
        static constexpr int kMeters[] = {450, 451, 452, 453, 454, 455, 456, 460, 461, 462, 463, 464, 466};
        int k = 0;
        for (int id : kMeters) panel.setWidgetValue(id, (step * 7 + k++ * 11) % 64);
    }

    BenchWindows windows;
    Panel panel;
};

void BM_FullRepaint(benchmark::State& state) {
    BenchPanel bench(static_cast<int>(state.range(0)), state.range(1) / 100.0, state.range(2) == 1);
    for (auto _ : state) {
        bench.panel.invalidateAll();
        bench.panel.drawMeterStrip();
        bench.panel.drawPanel();
        benchmark::DoNotOptimize(bench.windows.meter.image().constBits());
        benchmark::DoNotOptimize(bench.windows.control.image().constBits());
    }
    state.counters["budget_ms"] = 2.0;
}

void BM_MeterRefresh(benchmark::State& state) {
    BenchPanel bench(static_cast<int>(state.range(0)), state.range(1) / 100.0, state.range(2) == 1);
    int step = 0;
    for (auto _ : state) {
        bench.showReadings(++step);
        bench.panel.drawMeterStrip();
        benchmark::DoNotOptimize(bench.windows.meter.image().constBits());
    }
    state.counters["budget_ms"] = 0.5;
}

// Pages: the main menu, the busiest top-level page (IN) and OUT; at 1x and
// 2x; with Qt's thread pool and with one thread.
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{609, 603, 607}, {100, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
BENCHMARK(BM_MeterRefresh)
    ->ArgsProduct({{603}, {100, 200}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
