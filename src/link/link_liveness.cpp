// Whether the unit is still there: the silence watch and the lost link.
#include "link/link.h"
#include "link/link_events.h"

namespace tarvo {

bool Link::stillListening() {
    if (!isConnected() || linkLost()) return false;
    if (silence_.expired(clock().nowMs(), ring_.lastByteMs())) {
        declareLost();
        return false;
    }
    return true;
}

void Link::declareLost() {
    bool already = false;
    if (lost_.compare_exchange_strong(already, true)) postEvent(link_event::LinkLost, 0, -1);
}

void Link::startSilenceWatch() { silence_.arm(clock().nowMs()); }

int64_t Link::silentForMs() const {
    if (!isConnected()) return -1;
    return clock().nowMs() - ring_.lastByteMs();
}

} // namespace tarvo
