// bench-deps: tarvo_app
//
// The least a Qt program can cost on this machine while it wakes as the
// desktop program does when metering, with none of the program's own work:
// no panel, no link, no meters drawn. Run it on a real X display
// (bench/run-desktop-bench.sh runs it under xvfb-run, after desktop_bench).
//   BM_Floor/windows:N  CPU of the process (all its threads) over
//                       kMeasureSeconds, after kSettleMs, while
//   - a reader thread waits in poll() on a socket and reads one
//     meter-report-sized record every kReportMs, written by a child process
//     (not counted), and keeps it under a mutex without waking the main
//     thread;
//   - a kRefreshMs timer on the main thread takes the last record and, in
//     each of N top-level windows, flips the colour of a small rectangle and
//     asks for a repaint of just that rectangle, which the paint event copies
//     from an image.
//   N is 0 (the wake-ups alone), 1 (a window of the main window's size) or
//   8 (that and seven windows of a band window's size).
// Figures: cpu_pct from /proc/self/stat (10 ms ticks), cpu_clock_pct from
// the process's CPU clock; reports_per_s and paints_per_s show that the
// work was done at the rate meant.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <memory>
#include <mutex>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/display_transport.h"
#include "support/process_usage.h"

namespace {

using tarvo::bench::CpuFigures;
using tarvo::bench::cpuFiguresOver;
using tarvo::bench::runFor;

constexpr int kMeasureSeconds = 20;
constexpr int kSettleMs = 2000;      // the windows are mapped and painted once
constexpr int kReportMs = 33;        // the unit's meter reports, about 30 a second
constexpr int kReportBytes = 45;     // one meter report: 30 readings and its frame
constexpr int kRefreshMs = 30;       // the program's meter refresh
constexpr int kPollTimeoutMs = 1000; // the reader looks at its stop flag this often
constexpr QSize kMainWindowSize{640, 240};
constexpr QSize kBandWindowSize{326, 225};
constexpr int kBandWindows = 7;
constexpr QRect kChangedRect{8, 8, 4, 16}; // a meter's moved edge, about
constexpr QRgb kDark = 0xff202020;         // the window, and the rectangle every other refresh
constexpr QRgb kLit = 0xff30c040;

// A child process that writes one report-sized record every kReportMs to
// its end of a socket pair until the other end goes or it is killed.
class ReportWriter {
public:
    explicit ReportWriter(int fd) {
        pid_ = fork();
        if (pid_ == 0) writeForever(fd);
    }
    ~ReportWriter() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;
    bool started() const { return pid_ > 0; }

private:
    // Only async-signal-safe calls here: the parent may have threads.
    [[noreturn]] static void writeForever(int fd) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        unsigned char record[kReportBytes] = {};
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (unsigned char count = 0;; ++count) {
            next.tv_nsec += long(kReportMs) * 1000000L;
            if (next.tv_nsec >= 1000000000L) {
                next.tv_nsec -= 1000000000L;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
            for (unsigned char& b : record) b = count; // readings that move
            if (send(fd, record, sizeof record, MSG_NOSIGNAL) != ssize_t(sizeof record)) _exit(0);
        }
    }
    pid_t pid_ = -1;
};

// The last record read, handed from the reader thread to the main thread.
class LastReport {
public:
    using Record = std::array<unsigned char, kReportBytes>;
    void store(const unsigned char* bytes, std::size_t size) {
        std::lock_guard hold(mutex_);
        std::copy_n(bytes, std::min(size, record_.size()), record_.begin());
        ++stored_;
    }
    // A copy of the last record, as the meter refresh takes it.
    Record take() const {
        std::lock_guard hold(mutex_);
        return record_;
    }
    long stored() const {
        std::lock_guard hold(mutex_);
        return stored_;
    }

private:
    mutable std::mutex mutex_;
    Record record_{};
    long stored_ = 0;
};

// A thread blocked in poll() on its end of the socket pair.
class ReportReader {
public:
    ReportReader(int fd, LastReport& last) : fd_(fd), last_(last), thread_([this] { readUntilStopped(); }) {}
    ~ReportReader() {
        stop_ = true;
        thread_.join();
    }
    ReportReader(const ReportReader&) = delete;
    ReportReader& operator=(const ReportReader&) = delete;

private:
    void readUntilStopped() {
        unsigned char record[kReportBytes];
        while (!stop_) {
            pollfd wait{fd_, POLLIN, 0};
            if (poll(&wait, 1, kPollTimeoutMs) <= 0) continue;
            const ssize_t got = recv(fd_, record, sizeof record, 0);
            if (got > 0)
                last_.store(record, std::size_t(got));
            else if (got == 0 || errno != EINTR)
                return; // the writer has gone
        }
    }
    int fd_;
    LastReport& last_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A top-level window whose paint event copies the asked rectangle from its
// image, as the program's panes do.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(QSize size) : image_(size, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(kDark);
        resize(size);
    }
    // Gives the small rectangle the other colour, and asks for it to be
    // repainted.
    void change() {
        lit_ = !lit_;
        const QRgb colour = lit_ ? kLit : kDark;
        for (int y = kChangedRect.top(); y <= kChangedRect.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = kChangedRect.left(); x <= kChangedRect.right(); ++x) line[x] = colour;
        }
        update(kChangedRect);
    }
    long paints() const { return paints_; }

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints_;
        QPainter onWindow(this);
        for (const QRect& r : event->region()) onWindow.drawImage(r, image_, r);
    }

private:
    QImage image_;
    bool lit_ = false;
    long paints_ = 0;
};

QApplication& floorApp() {
    static int argc = 1;
    static char name[] = "desktop_floor_bench";
    static char* argv[] = {name, nullptr};
    tarvo::preferSocketXTransport();
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

std::vector<std::unique_ptr<FloorWindow>> showWindows(int count) {
    std::vector<std::unique_ptr<FloorWindow>> windows;
    for (int i = 0; i < count; ++i) {
        windows.push_back(std::make_unique<FloorWindow>(i == 0 ? kMainWindowSize : kBandWindowSize));
        windows.back()->show();
    }
    return windows;
}

long totalPaints(const std::vector<std::unique_ptr<FloorWindow>>& windows) {
    long paints = 0;
    for (const auto& w : windows) paints += w->paints();
    return paints;
}

void BM_Floor(benchmark::State& state) {
    floorApp();
    const int windowCount = static_cast<int>(state.range(0));
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) {
        state.SkipWithError("no socket pair");
        return;
    }
    for (auto _ : state) {
        ReportWriter writer(ends[1]);
        if (!writer.started()) {
            state.SkipWithError("the report writer did not start");
            break;
        }
        LastReport last;
        ReportReader reader(ends[0], last);
        const auto windows = showWindows(windowCount);
        QTimer refresh;
        refresh.setTimerType(Qt::PreciseTimer);
        QObject::connect(&refresh, &QTimer::timeout, [&] {
            const LastReport::Record report = last.take();
            benchmark::DoNotOptimize(report.data());
            for (const auto& w : windows) w->change();
        });
        refresh.start(kRefreshMs);
        runFor(kSettleMs);
        const long reports0 = last.stored();
        const long paints0 = totalPaints(windows);
        QElapsedTimer wall;
        wall.start();
        const CpuFigures cpu = cpuFiguresOver(kMeasureSeconds);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const long paints = totalPaints(windows) - paints0;
        const long reports = last.stored() - reports0;
        state.counters["cpu_pct"] = cpu.ticks;
        state.counters["cpu_clock_pct"] = cpu.clock;
        state.counters["reports_per_s"] = double(reports) / seconds;
        state.counters["paints_per_s"] = double(paints) / seconds;
        if (reports == 0)
            state.SkipWithError("no report arrived");
        else if (windowCount > 0 && paints == 0)
            state.SkipWithError("no window painted");
    }
    close(ends[0]);
    close(ends[1]);
}
BENCHMARK(BM_Floor)->ArgName("windows")->Arg(0)->Arg(1)->Arg(1 + kBandWindows)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
