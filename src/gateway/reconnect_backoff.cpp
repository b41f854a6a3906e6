/*
 * The stored wait runs 2000, 4000, 8000, 16000, 32000, then 60000, where min caps 64000.
 */
#include "gateway/reconnect_backoff.h"

#include <algorithm>

namespace tarvo::gateway {

int ReconnectBackoff::nextDelayMs() {
    const int now = nextMs_;
    nextMs_ = std::min(nextMs_ * 2, kLongestMs);
    return now;
}

} // namespace tarvo::gateway
