/*
 * Retries a lost link from a one-shot timer with growing pauses. start resets the backoff and
 * schedules the first try; each timerFired runs one attempt and either ends the retries or
 * schedules the next.
 */
#include "connection/auto_reconnect.h"

#include <algorithm>

#include "connection/connect_messages.h"
#include "link/result_codes.h"
#include "platform/tick_clock.h"
#include "platform/timer_host.h"

namespace tarvo {

int ReconnectBackoff::nextDelayMs() {
    const int delay = next_;
    // Gives 2000, 4000, 8000, 16000 and 32000, then 60000 from there on, since 64000 is over the
    // limit.
    next_ = std::min(next_ * 2, kLongestMs);
    return delay;
}

AutoReconnect::AutoReconnect(platform::TimerHost& timers, int timerId, std::function<int32_t()> attempt,
                             std::function<void(std::string_view)> showStatus)
    : timers_(timers), timerId_(timerId), attempt_(std::move(attempt)), showStatus_(std::move(showStatus)) {}

void AutoReconnect::start() {
    backoff_.reset();
    active_ = true;
    schedule();
}

void AutoReconnect::schedule() {
    lastDelayMs_ = backoff_.nextDelayMs();
    nextTryMs_ = platform::tickMs() + lastDelayMs_;
    timers_.setTimer(timerId_, lastDelayMs_);
    if (showStatus_) showStatus_(connect_text::kReconnecting);
}

void AutoReconnect::timerFired() {
    timers_.killTimer(timerId_);
    // Ignores a firing that arrives after stop or while an attempt is still running, so attempts
    // never nest.
    if (!active_ || trying_) return;
    trying_ = true;
    const int32_t code = attempt_ ? attempt_() : result::InvalidArgument;
    trying_ = false;
    // stop() may have come while the attempt ran.
    if (!active_) return;
    // The user's Cancel in the Connecting window ends the retries too.
    if (code == result::Ok || code == result::InvalidArgument || code == result::Cancelled) {
        active_ = false;
        return;
    }
    schedule();
}

int AutoReconnect::secondsToNextTry() const {
    if (!waiting()) return 0;
    const int64_t left = nextTryMs_ - platform::tickMs();
    // Adding 999 rounds up: 1500 ms left gives 2, and 1 ms still gives 1.
    return left > 0 ? static_cast<int>((left + 999) / 1000) : 0;
}

void AutoReconnect::stop() {
    active_ = false;
    timers_.killTimer(timerId_);
}

} // namespace tarvo
