#pragma once
#include <string>

#include "soak/process_usage.h"

namespace tarvo::soak {

// No growth beyond noise between a sample after the warm-up and the last one
// taken in the same state (both disconnected, or both in the session):
// no more threads or descriptors than before, resident memory grown by less than 1 MiB or
// by less than 2 % of the earlier figure, whichever allows more.
inline constexpr long kResidentNoiseKb = 1024;
inline constexpr double kResidentNoiseShare = 0.02;

struct GrowthVerdict {
    bool grew = false;
    // What grew, "threads 3 -> 4; fds 7 -> 9", or "no growth beyond noise".
    std::string text;
};

GrowthVerdict judgeGrowth(const ProcessUsage& afterWarmUp, const ProcessUsage& atEnd);

// Threads and descriptors only, from the very start (resident memory grows
// during any warm-up).
GrowthVerdict judgeHeldCounts(const ProcessUsage& first, const ProcessUsage& last);

// The rule above in one line, for the report.
std::string growthRuleText();

} // namespace tarvo::soak
