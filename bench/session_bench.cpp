// bench-deps: tarvo_panel tarvo_sim_process
//
// The session's timing against what the protocol allows:
//   BM_SessionUp   connect and login to the simulated unit, to "connected",
//                  against its floor: every line the client sends keeps
//                  10 ms after the one before, so a session of N sends
//                  cannot be up in less than N x 10 ms.
//                  Counters: session_ms (median), sends, floor_ms, ratio,
//                  and ratio_to_pauses against the (N - 1) x 10 ms of pauses.
//   BM_KnobStep    a knob turned one step, from Knob::increase to the
//                  arrival of its "para" line at a unit on loopback TCP,
//                  each step after the pacing has passed, so that only the
//                  program's own path is timed. Counters: median_ms, p99_ms.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "link/link.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "platform/tick_clock.h"
#include "platform/timer_host.h"
#include "support/loopback_unit.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"
#include "widgets/knob.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;

constexpr int kPacingMs = 10;
constexpr int kSessions = 7;
constexpr int kKnobSteps = 400;
constexpr int kBeyondPacingMs = kPacingMs + 1;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The value at fraction q of the sorted samples.
double quantile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    const size_t at = std::min(samples.size() - 1, static_cast<size_t>(q * static_cast<double>(samples.size())));
    return samples[at];
}

size_t linesSent(const testing::SimProcess& unit) {
    const auto lines = unit.receivedLines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); }));
}

void BM_SessionUp(benchmark::State& state) {
    testing::SimProcess unit;
    if (!unit.started()) {
        state.SkipWithError("the simulated unit did not start");
        return;
    }
    std::vector<double> times;
    std::vector<double> sends;
    for (auto _ : state) {
        for (int i = 0; i < kSessions; ++i) {
            const size_t before = linesSent(unit);
            Link link;
            link.startThread();
            const auto start = Clock::now();
            const bool up = link.connect(unit.target(), "") == 0 && link.login("tarvo") == 0;
            const auto end = Clock::now();
            if (!up) {
                state.SkipWithError("no session with the simulated unit");
                return;
            }
            // The unit notes a line as it reads it, before it answers.
            sends.push_back(static_cast<double>(linesSent(unit) - before));
            times.push_back(ms(end - start));
            link.stopThread();
            platform::sleepMs(200); // the unit sees the session end
        }
    }
    const double median = quantile(times, 0.5);
    const double medianSends = quantile(sends, 0.5);
    state.counters["session_ms"] = median;
    state.counters["sends"] = medianSends;
    state.counters["floor_ms"] = medianSends * kPacingMs;
    state.counters["ratio"] = median / (medianSends * kPacingMs);
    // The first send waits for none: N sends span (N - 1) pauses.
    state.counters["ratio_to_pauses"] = median / ((medianSends - 1) * kPacingMs);
}
BENCHMARK(BM_SessionUp)->Iterations(1)->Unit(benchmark::kSecond);

struct NoTimers final : platform::TimerHost {
    void setTimer(int, int) override {}
    void killTimer(int) override {}
    bool isTimerActive(int) const override { return false; }
};

// The first knob of the panel that sends a processing parameter.
Knob* findKnob(Panel& panel) {
    for (const ControlRecord& r : panel.controlTable().records()) {
        if (!r.is(WidgetType::Knob) || r.controlId <= 0) continue;
        panel.goToPage(r.pageId, PageEntry::Direct);
        if (auto* knob = dynamic_cast<Knob*>(panel.contentPage() ? panel.contentPage()->find(r.controlId) : nullptr))
            return knob;
    }
    return nullptr;
}

void BM_KnobStep(benchmark::State& state) {
    bench::LoopbackUnit unit;
    Link link;
    NoTimers timers;
    Panel panel(&link);
    panel.attachWindows(nullptr, &timers);
    panel.buildBasePages();
    // The page is chosen before the session, so that no fetch of its values
    // waits in the link's queue ahead of the steps.
    Knob* knob = findKnob(panel);
    if (!knob) {
        state.SkipWithError("no knob");
        return;
    }
    if (link.startThread() != 0 || link.connect(unit.target()) != 0 || link.login("bench") != 0) {
        state.SkipWithError("no session with the loopback unit");
        return;
    }
    panel.setSessionResult(0);
    std::vector<double> steps;
    for (auto _ : state) {
        for (int i = 0; i < kKnobSteps; ++i) {
            platform::sleepMs(kBeyondPacingMs);
            unit.forget();
            const auto start = Clock::now();
            const int moved = knob->position() == 0 ? knob->increase(1) : knob->decrease(1);
            bench::LoopbackUnit::Arrival line;
            if (moved != 1 || !unit.next({"para ", "syspara "}, line)) {
                state.SkipWithError("the step did not reach the unit");
                return;
            }
            steps.push_back(ms(line.at - start));
        }
    }
    state.counters["median_ms"] = quantile(steps, 0.5);
    state.counters["p99_ms"] = quantile(steps, 0.99);
    link.stopThread();
}
BENCHMARK(BM_KnobStep)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
