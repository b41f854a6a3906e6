#pragma once
#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

#include "link/link.h"
#include "link/link_clock.h"

namespace tarvo::testing {

// A link clock that moves only when a test moves it. Its waits end when the
// event comes or when the clock has been moved to their end, so a 7000 ms
// limit is tested to the millisecond in a moment of real time. A test sees
// whether a thread is still waiting (waitingUntil) after a move.
class FakeLinkClock final : public LinkClock {
public:
    // startMs: where the clock stands at first (the tick clock's reading, to
    // take over from it in the middle of a session).
    explicit FakeLinkClock(int64_t startMs = 0) : now_(startMs) {}
    int64_t nowMs() override;
    bool waitFor(platform::AutoResetEvent& event, int ms) override;

    // Moves the clock to ms (never back) and wakes the waits.
    void advanceTo(int64_t ms);
    // Waits (real time, realLimitMs at most) until a thread waits on this
    // clock and has seen its present time; returns the time that wait ends,
    // or -1 when no thread waited within the limit.
    int64_t waitingUntil(int realLimitMs = 10000);
    // Moves the clock from wait end to wait end up to ms: true when a thread
    // still waits at ms, false when the waits stopped before (the waiting
    // thread went on without waiting again within realLimitMs).
    bool stepTo(int64_t ms, int realLimitMs = 10000);
    // Moves the clock on by ms when it has been read since the last move
    // (a thread that waits by reading the clock, not in waitFor); true if so.
    bool advanceIfRead(int64_t ms);

private:
    struct Waiter {
        int64_t until;
        uint64_t seen; // the last move this wait has seen
    };

    std::mutex mutex_;
    std::condition_variable changed_;
    int64_t now_ = 0;
    uint64_t moves_ = 0;
    uint64_t readsSinceMove_ = 0;
    std::list<Waiter> waiters_;
};

// Gives a link a FakeLinkClock for a scope. When it goes it lets every wait
// run out (a test that failed half-way does not hang), disconnects the link
// (so that its reader no longer reads the clock, which may go next) and
// gives the link its tick clock back.
class FakeClockInUse {
public:
    FakeClockInUse(Link& link, FakeLinkClock& clock) : link_(link), clock_(clock) { link_.setClock(&clock_); }
    ~FakeClockInUse();
    FakeClockInUse(const FakeClockInUse&) = delete;
    FakeClockInUse& operator=(const FakeClockInUse&) = delete;

private:
    Link& link_;
    FakeLinkClock& clock_;
};

// Moves a FakeLinkClock on by itself, for tests that only want the limits to
// pass quickly: whenever a thread has waited on it for a few real
// milliseconds, the clock jumps to the end of that wait; while no thread
// waits in it but one reads it (a read-ahead that waits for bytes up to a
// time), the clock moves on in short steps. Replies that come over a real
// socket come long before that.
class FakeClockDriver {
public:
    explicit FakeClockDriver(FakeLinkClock& clock);
    ~FakeClockDriver();
    FakeClockDriver(const FakeClockDriver&) = delete;
    FakeClockDriver& operator=(const FakeClockDriver&) = delete;

private:
    FakeLinkClock& clock_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace tarvo::testing
