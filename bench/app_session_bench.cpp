// bench-deps: tarvo_app tarvo_sim_process
//
// The whole program against the simulated unit, offscreen:
//   startup_ms  start-up to the first painted frame of both panes
//   cpu_pct     the client's CPU (all its threads) while connected on the main
//               menu with meters at about 30 reports a second, over 10 s,
//               in percent of one core
//   rss_mb      resident memory at the end of that stretch
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <unistd.h>
#include <string>

#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "app/shell.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "support/panel_session.h"
#include "support/process_usage.h"
#include "support/qt_app.h"
#include "support/sim_process.h"

namespace {

using tarvo::bench::cpuPercentOver;
using tarvo::bench::residentMb;
using tarvo::bench::runFor;

void BM_ConnectedOnTheMainMenu(benchmark::State& state) {
    tarvo::testing::qtApp();
    tarvo::testing::SimProcess unit;
    if (!unit.started()) {
        state.SkipWithError("the simulated unit did not start");
        return;
    }
    for (auto _ : state) {
        const QString settings = QString::fromStdString("/tmp/tarvo-bench-" + std::to_string(getpid()) + ".conf");
        QElapsedTimer startup;
        startup.start();
        tarvo::Shell shell(std::make_unique<tarvo::platform::QtSettingsStore>(settings));
        shell.setMessagePresenter([](std::string_view, std::string_view) {}); // "No connection database..."
        shell.start();
        shell.mainWindow().repaint();
        const double startupMs = startup.nsecsElapsed() / 1e6;

        shell.setCurrentConnectionName("Bench");
        if (tarvo::testing::openPanelSession(shell.panel(), unit.target(), "tarvo") != 0) {
            state.SkipWithError("could not log in");
            return;
        }
        runFor(1000); // the session comes up, the preset list arrives
        const double cpuPct = cpuPercentOver(10);
        state.counters["startup_ms"] = startupMs;
        state.counters["cpu_pct"] = cpuPct;
        state.counters["rss_mb"] = residentMb();
        QFile::remove(settings);
    }
}
BENCHMARK(BM_ConnectedOnTheMainMenu)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
