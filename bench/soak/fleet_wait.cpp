#include "soak/fleet_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace tarvo::soak {

namespace {

constexpr auto kReadEvery = std::chrono::milliseconds(100);

} // namespace

void turnLoopUntil(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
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

} // namespace tarvo::soak
