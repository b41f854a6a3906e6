/*
 * Runs the link's default time limits on the platform's tick clock, through one stateless shared
 * object.
 */
#include "link/link_clock.h"

#include "platform/auto_reset_event.h"
#include "platform/tick_clock.h"

namespace tarvo {

namespace {

class TickLinkClock final : public LinkClock {
public:
    int64_t nowMs() override { return platform::tickMs(); }
    bool waitFor(platform::AutoResetEvent& event, int ms) override { return event.waitFor(ms); }
};

} // namespace

LinkClock& tickLinkClock() {
    // Built on the first call, so static initialization order does not matter.
    static TickLinkClock clock;
    return clock;
}

} // namespace tarvo
