/*
 * Drives the reconnect logic without real time: a fake timer host records what is armed, and the
 * tests call timerFired() themselves. Each firing makes one attempt, whose scripted result decides
 * whether another, longer pause is armed or the retrying ends. The delay sequence is also checked
 * on its own.
 */
#include "connection/auto_reconnect.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "link/result_codes.h"
#include "platform/timer_host.h"

namespace tarvo {
namespace {

// running holds the timers that are armed now, while started keeps each period in the order it was
// asked for, even after the timer was killed.
class FakeTimers final : public platform::TimerHost {
public:
    std::map<int, int> running;
    std::vector<int> started;
    void setTimer(int id, int periodMs) override {
        running[id] = periodMs;
        started.push_back(periodMs);
    }
    void killTimer(int id) override { running.erase(id); }
    bool isTimerActive(int id) const override { return running.count(id) != 0; }
};

constexpr int kTimer = 1010;

// reconnect comes last because its callbacks use the members above it, which therefore exist
// before it and outlive it.
struct Fixture {
    FakeTimers timers;
    std::vector<int32_t> results;
    int attempts = 0;
    std::vector<std::string> status;
    AutoReconnect reconnect{timers, kTimer,
                            [this] {
                                ++attempts;
                                // attempts is already counted up, so the first attempt reads
                                // results[0]. A list that isn't empty needs an entry for each
                                // attempt made; an empty one refuses them all.
                                return results.empty() ? result::Refused : results[static_cast<size_t>(attempts - 1)];
                            },
                            [this](std::string_view s) { status.emplace_back(s); }};
};

TEST(ReconnectBackoff, DoublesFromTwoToSixtySeconds) {
    ReconnectBackoff b;
    std::vector<int> delays;
    for (int i = 0; i < 8; ++i) delays.push_back(b.nextDelayMs());
    // Doubling 32000 would give 64000, so the limit of 60000 takes over from the sixth delay on.
    EXPECT_EQ(delays, (std::vector<int>{2000, 4000, 8000, 16000, 32000, 60000, 60000, 60000}));
    b.reset();
    EXPECT_EQ(b.nextDelayMs(), 2000);
}

TEST(AutoReconnect, RetriesWithGrowingPausesUntilOneWorks) {
    Fixture f;
    f.results = {result::Refused, result::Timeout, result::UnitBusy, result::Ok};
    f.reconnect.start();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(f.timers.isTimerActive(kTimer)) << i;
        f.reconnect.timerFired();
    }
    EXPECT_EQ(f.attempts, 4);
    EXPECT_FALSE(f.reconnect.active());
    EXPECT_FALSE(f.timers.isTimerActive(kTimer));
    // start() arms the first pause and the three failures arm the others; the success arms none.
    EXPECT_EQ(f.timers.started, (std::vector<int>{2000, 4000, 8000, 16000}));
    EXPECT_EQ(f.status.front(), "Reconnecting...");
}

TEST(AutoReconnect, StopsWhenTheUserActsOrNothingCanBeTried) {
    Fixture f;
    f.reconnect.start();
    f.reconnect.stop();
    EXPECT_FALSE(f.timers.isTimerActive(kTimer));
    f.reconnect.timerFired(); // a firing already on its way
    EXPECT_EQ(f.attempts, 0);

    // These two results end the retrying at the first attempt, unlike the refusals and time-outs
    // above.
    for (int32_t ending : {result::InvalidArgument, result::Cancelled}) {
        Fixture g;
        g.results = {ending};
        g.reconnect.start();
        g.reconnect.timerFired();
        EXPECT_FALSE(g.reconnect.active()) << ending;
        EXPECT_FALSE(g.timers.isTimerActive(kTimer)) << ending;
    }

    Fixture h;
    h.reconnect.start();
    h.reconnect.timerFired();
    h.reconnect.start(); // lost again: the pauses start over
    // 2000 from the first start, 4000 after the refused attempt, and 2000 again from the second
    // start.
    EXPECT_EQ(h.timers.started, (std::vector<int>{2000, 4000, 2000}));
}

} // namespace
} // namespace tarvo
