/*
 * Holds all links in session at the same time, polls their meters once a second and counts the
 * meter events that arrive meanwhile. Two comparisons come out of it: the session's end against
 * its warmed-up state, and the process after disconnecting against the process before connecting.
 * The order of the samples matters, as each pair has to be taken in the same connection state.
 */
#include "soak/metered_session.h"

#include <chrono>
#include <thread>

#include "link/link_events.h"
#include "link/result_codes.h"
#include "soak/report_lines.h"

namespace tarvo::soak {

namespace {

constexpr int kMeterCount = 30;
constexpr auto kReadEvery = std::chrono::seconds(1);

long meterReports(const std::vector<std::unique_ptr<SoakLink>>& links) {
    long sum = 0;
    for (const auto& unit : links) sum += unit->events().count(link_event::Meters);
    return sum;
}

// Reads every meter of every link; false when a link is no longer in its
// session (lost, or closed by the unit).
bool readMeters(std::vector<std::unique_ptr<SoakLink>>& links) {
    // A link that is down does not end the pass; the meters of all links are read and the result
    // only reports it.
    bool allUp = true;
    for (auto& unit : links) {
        Link& link = unit->link();
        if (!link.isConnected() || link.linkLost()) allUp = false;
        for (int i = 0; i < kMeterCount; ++i) (void)link.meter(i);
    }
    return allUp;
}

} // namespace

MeteredReport runMeteredSession(std::vector<std::unique_ptr<SoakLink>>& links, const SoakOptions& options) {
    MeteredReport report;
    report.beforeSession = printSample(kMeteredPhase, "before connect");
    std::vector<SoakLink*> up;
    for (auto& unit : links) {
        Link& link = unit->link();
        const int32_t connected = link.connect(unit->connectTarget());
        if (connected != result::Ok) {
            report.failures.note("connect", connected);
            // A link that did not connect stays out of the list to be closed at the end, though
            // the reads below still go over it.
            continue;
        }
        if (const int32_t loggedIn = link.login(options.password); loggedIn != result::Ok)
            report.failures.note("login", loggedIn);
        // A link whose login failed is listed as well: it is connected and has to be disconnected.
        up.push_back(unit.get());
    }
    // The tallies run from the creation of each link, so what was counted before the session is
    // subtracted later.
    const long reportsAtStart = meterReports(links);
    report.afterWarmUp = printSample(kMeteredPhase, "second=0");
    const auto started = std::chrono::steady_clock::now();
    auto nextRead = started;
    bool lostNoted = false;
    for (int second = 1; second <= options.meteredSeconds; ++second) {
        // The deadline advances from the previous deadline, not from now, so the time spent
        // reading does not add up: after 40 ms of reading the sleep is about 960 ms.
        nextRead += kReadEvery;
        std::this_thread::sleep_until(nextRead);
        // The read stands first in the condition so that it still happens each second once a loss
        // is noted. The loss itself is noted once, not once a second.
        if (!readMeters(links) && !lostNoted) {
            report.failures.note("session", result::LinkLost);
            lostNoted = true;
        }
        report.seconds = second;
        const std::string label = "second=" + std::to_string(second);
        // The last second gets the end sample after the loop. This comes before the warm-up test,
        // so with a warm-up as long as the session or longer the base stays the sample of second
        // 0.
        if (second == options.meteredSeconds) break;
        if (second == options.warmUpSeconds) {
            report.afterWarmUp = printSample(kMeteredPhase, label + " (after warm-up)");
        } else if (second % options.sampleEverySeconds == 0) {
            printSample(kMeteredPhase,
                        label + " meter_reports=" + std::to_string(meterReports(links) - reportsAtStart));
        }
    }
    report.meterReports = meterReports(links) - reportsAtStart;
    report.atEnd = printSample(kMeteredPhase, "end second=" + std::to_string(report.seconds) +
                                                  " meter_reports=" + std::to_string(report.meterReports));
    for (SoakLink* unit : up) {
        Link& link = unit->link();
        // A lost link has no session left to log out of. It is still disconnected, but the result
        // is not counted as a failed step.
        if (link.linkLost()) {
            link.disconnect();
            continue;
        }
        if (const int32_t loggedOut = link.logout(); loggedOut != result::Ok) report.failures.note("logout", loggedOut);
        if (const int32_t closed = link.disconnect(); closed != result::Ok) report.failures.note("disconnect", closed);
    }
    report.afterSession = printSample(kMeteredPhase, "after disconnect");
    report.growth = judgeGrowth(report.afterWarmUp, report.atEnd);
    // Both samples are taken outside the session, so what connecting acquired and disconnecting
    // did not give back shows here.
    report.sessionClosed = judgeGrowth(report.beforeSession, report.afterSession);
    return report;
}

} // namespace tarvo::soak
