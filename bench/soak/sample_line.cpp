/*
 * Samples this process, prints the figures as one flushed line and returns the same figures for a
 * later comparison.
 */
#include "soak/sample_line.h"

#include <cstdio>

namespace tarvo::soak {

ProcessUsage printSample(const std::string& phase, const std::string& label) {
    const ProcessUsage usage = sampleProcessUsage();
    std::printf("sample %s %s %s\n", phase.c_str(), label.c_str(), describe(usage).c_str());
    std::fflush(stdout);
    return usage;
}

} // namespace tarvo::soak
