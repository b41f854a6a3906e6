/*
 * Counts successive refreshes that wrote nothing while nothing could move, and returns a period
 * only at the moment the pace changes.
 */
#include "app/meter_refresh_pace.h"

namespace tarvo {

int MeterRefreshPace::afterRefresh(bool canMove, bool wrote) {
    if (canMove || wrote) {
        quietRefreshes_ = 0;
        return resting_ ? wake() : 0;
    }
    if (resting_ || ++quietRefreshes_ < kQuietRefreshesToRest) return 0;
    resting_ = true;
    return kRestingMs;
}

int MeterRefreshPace::wake() {
    quietRefreshes_ = 0;
    if (!resting_) return 0;
    resting_ = false;
    return kActiveMs;
}

} // namespace tarvo
