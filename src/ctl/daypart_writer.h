#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ctl/ctl_failure.h"
#include "link/reports/daypart_list.h"

namespace tarvo {
class Link;
}

namespace tarvo::ctl {

// Adds a daypart to the unit's schedule with its start and end scripts, as
// the schedule editor stores one: refused before anything is sent when its
// end is not after its start, it has no preset, or it overlaps a daypart of
// schedule (the unit's present one); then the unit may still refuse it
// ("ERROR: Overlap"). Empty script slots stay empty, as a new daypart has them.
std::optional<CtlFailure> addDaypartWithScripts(Link& link, const DaypartInfo& daypart,
                                                const std::vector<DaypartInfo>& schedule);

} // namespace tarvo::ctl
