#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace tarvo {

namespace platform {
class TimerHost;
}

// The pauses between reconnect attempts: 2 s, doubling up to 60 s.
class ReconnectBackoff {
public:
    static constexpr int kFirstMs = 2000;
    static constexpr int kLongestMs = 60000;

    int nextDelayMs();
    void reset() { next_ = kFirstMs; }

private:
    int next_ = kFirstMs;
};

// "Auto-Reconnect" (settings value "Auto Reconnect", off by default): after
// the link to the unit was lost, the last connection is tried again with
// growing pauses, "Reconnecting..." on the status line, until an attempt
// works, the user cancels one, or the user connects or disconnects by hand.
class AutoReconnect {
public:
    // attempt: one try, its result code (0: the session is up; -6: there is
    // nothing to try with, and -28: the user cancelled it, which end the
    // retries). The one-shot timer id is
    // the caller's; its firings go to timerFired.
    AutoReconnect(platform::TimerHost& timers, int timerId, std::function<int32_t()> attempt,
                  std::function<void(std::string_view)> showStatus);

    // The link was lost: the first try comes after 2 s.
    void start();
    void timerFired();
    // The user connected or disconnected by hand (or the session came up).
    void stop();
    bool active() const { return active_; }
    // Between two tries: no attempt runs now.
    bool waiting() const { return active_ && !trying_; }
    // Whole seconds until the next try, rounded up; 0 when none is due.
    int secondsToNextTry() const;
    int lastDelayMs() const { return lastDelayMs_; }

private:
    void schedule();

    platform::TimerHost& timers_;
    int timerId_;
    std::function<int32_t()> attempt_;
    std::function<void(std::string_view)> showStatus_;
    ReconnectBackoff backoff_;
    bool active_ = false;
    bool trying_ = false;
    int lastDelayMs_ = 0;
    int64_t nextTryMs_ = 0; // tick milliseconds
};

} // namespace tarvo
