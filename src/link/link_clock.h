#pragma once
#include <cstdint>

namespace tarvo {

namespace platform {
class AutoResetEvent;
}

// The clock the link's time limits run on: the limits of the session, the
// replies and records, the reader's read-ahead and the silence watch. A Link
// uses the tick clock unless it is given another one (tests give one they
// move by hand). Pauses that are no limit (the pacing of sends, the reader's
// rests after a failed read) keep to the tick clock.
class LinkClock {
public:
    virtual ~LinkClock() = default;
    // Milliseconds of a monotonic clock; only differences mean anything.
    virtual int64_t nowMs() = 0;
    // Waits until event is set (true, and the event is reset by the wait) or
    // until ms of this clock have passed (false); 0 only tests the event.
    virtual bool waitFor(platform::AutoResetEvent& event, int ms) = 0;
};

// The platform's tick clock, what every Link uses by default.
LinkClock& tickLinkClock();

} // namespace tarvo
