/*
 * Empties the stores one after another, releasing each lock before taking the next, so a
 * concurrent reader can find some stores cleared and others still filled.
 */
#include "link/reports/link_stores.h"

namespace tarvo {

void LinkStores::reset() {
    {
        SharedLock::Exclusive hold(presetLock);
        presets.clear();
    }
    {
        SharedLock::Exclusive hold(versionLock);
        version.clear();
    }
    {
        SharedLock::Exclusive hold(daypartLock);
        dayparts.clear();
    }
    {
        SharedLock::Exclusive hold(clockLock);
        clock.clear();
    }
    {
        SharedLock::Exclusive hold(triggerLock);
        triggers.reset();
    }
}

} // namespace tarvo
