#pragma once
// What the benchmark's own process uses, and the main loop run for a while.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>

namespace tarvo::bench {

// utime + stime of this process (all its threads) from /proc/self/stat, in
// seconds; the kernel counts them in clock ticks (10 ms).
inline double cpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces: the fields count from its end.
    std::istringstream rest(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// VmRSS of this process, in MB.
inline double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(256, '\n');
    }
    return 0;
}

// The main loop, as the program runs it, for ms milliseconds.
inline void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Percent of one core the process uses while the main loop runs.
inline double cpuPercentOver(int seconds) {
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    return 100.0 * (cpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
}

// CPU time of the whole process (every thread), in seconds, by its CPU
// clock, which counts in nanoseconds.
inline double processClockSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Percent of one core over seconds of the main loop, by /proc/self/stat
// (ticks) and by the process's CPU clock, over the same stretch.
struct CpuFigures {
    double ticks;
    double clock;
};
inline CpuFigures cpuFiguresOver(int seconds) {
    const double clock0 = processClockSeconds();
    QElapsedTimer wall;
    wall.start();
    const double ticks = cpuPercentOver(seconds);
    const double clock = 100.0 * (processClockSeconds() - clock0) / (wall.nsecsElapsed() / 1e9);
    return {ticks, clock};
}

} // namespace tarvo::bench
