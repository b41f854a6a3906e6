/*
 * Polls a condition every 100 ms and turns the Qt loop in between, so that sockets on this thread
 * keep being served during a wait. Both waits look at the condition before they pause, so even a
 * wait of zero length makes one reading.
 */
#include "soak/fleet_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "soak/process_usage.h"

namespace tarvo::soak {

namespace {

constexpr auto kReadEvery = std::chrono::milliseconds(100);

} // namespace

void turnLoopUntil(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // The time left is cut to whole milliseconds, so with under 1 ms to go pending events are
    // handled once instead of starting a loop.
    if (left.count() <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(left, &loop, &QEventLoop::quit);
    loop.exec();
}

std::vector<std::string> waitForUnits(GatewayHttp& http, const std::vector<std::string>& units,
                                      const std::function<bool(const std::string&, const UnitReading&)>& ready,
                                      std::chrono::milliseconds longest) {
    const auto deadline = std::chrono::steady_clock::now() + longest;
    std::vector<std::string> waiting = units;
    while (!waiting.empty()) {
        FleetReadings readings;
        std::string problem;
        if (http.readFleet(readings, problem)) {
            // A unit is dropped the first time it is ready and not looked at again, so the units
            // need not all be ready at the same moment. One missing from the reply keeps waiting,
            // as do all of them after a failed read.
            std::erase_if(waiting, [&](const std::string& unit) {
                const auto found = readings.find(unit);
                return found != readings.end() && ready(unit, found->second);
            });
        }
        if (waiting.empty() || std::chrono::steady_clock::now() >= deadline) break;
        turnLoopUntil(std::chrono::steady_clock::now() + kReadEvery);
    }
    return waiting;
}

double waitForDescriptorsAtMost(pid_t pid, int descriptors, std::chrono::milliseconds longest) {
    const auto started = std::chrono::steady_clock::now();
    const auto deadline = started + longest;
    // With a limit of 40, a count of 41 waits and 40 ends it. The seconds returned do not tell
    // whether the limit was reached or the time ran out.
    while (sampleProcessUsage(pid).descriptors > descriptors && std::chrono::steady_clock::now() < deadline)
        turnLoopUntil(std::chrono::steady_clock::now() + kReadEvery);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

} // namespace tarvo::soak
