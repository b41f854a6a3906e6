#include "soak/growth_rule.h"

#include <algorithm>

namespace tarvo::soak {

GrowthVerdict judgeGrowth(const ProcessUsage& afterWarmUp, const ProcessUsage& atEnd) {
    std::string grown;
    auto note = [&grown](const std::string& what, long before, long after) {
        if (!grown.empty()) grown += "; ";
        grown += what + " " + std::to_string(before) + " -> " + std::to_string(after);
    };
    if (atEnd.threads > afterWarmUp.threads) note("threads", afterWarmUp.threads, atEnd.threads);
    if (atEnd.descriptors > afterWarmUp.descriptors) note("fds", afterWarmUp.descriptors, atEnd.descriptors);
    const long allowedKb = std::max(
        kResidentNoiseKb, static_cast<long>(static_cast<double>(afterWarmUp.residentKb) * kResidentNoiseShare));
    if (atEnd.residentKb - afterWarmUp.residentKb >= allowedKb)
        note("rss_kb (allowed growth " + std::to_string(allowedKb) + ")", afterWarmUp.residentKb, atEnd.residentKb);
    if (grown.empty()) return {false, "no growth beyond noise"};
    return {true, "growth: " + grown};
}

std::string growthRuleText() {
    return "threads and fds at the end not above their count after the warm-up; rss growth below 1024 kB or below 2 % "
           "of the "
           "rss after the warm-up";
}

} // namespace tarvo::soak
