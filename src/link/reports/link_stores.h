#pragma once
#include <memory>

#include "link/reports/daypart_list.h"
#include "link/reports/preset_list.h"
#include "link/shared_lock.h"
#include "link/reports/trigger_table.h"
#include "link/reports/unit_clock.h"
#include "link/reports/version_report.h"

namespace tarvo {

// The stores that the unit's reports fill, each with its lock. The reader thread
// changes them (exclusively); the accessors copy out of them. The trigger
// table's readers hold its lock shared, every other store is held exclusively.
// The only nesting is the daypart lock, then the preset lock.
struct LinkStores {
    SharedLock presetLock;
    PresetList presets;

    SharedLock versionLock;
    VersionReport version;

    SharedLock daypartLock;
    DaypartList dayparts;

    SharedLock clockLock;
    UnitClock clock;

    SharedLock triggerLock;
    std::unique_ptr<TriggerTable> triggers; // none until first needed

    // Every store empty: the state at connect and after disconnect.
    void reset();
};

} // namespace tarvo
