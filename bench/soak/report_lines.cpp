#include "soak/report_lines.h"

#include <cstdio>

namespace tarvo::soak {

ProcessUsage printSample(const std::string& phase, const std::string& label) {
    const ProcessUsage usage = sampleProcessUsage();
    std::printf("sample %s %s %s\n", phase.c_str(), label.c_str(), describe(usage).c_str());
    std::fflush(stdout);
    return usage;
}

bool printCheck(const std::string& what, bool passed, const std::string& detail) {
    std::printf("check %s: %s (%s)\n", what.c_str(), passed ? "ok" : "FAILED", detail.c_str());
    std::fflush(stdout);
    return passed;
}

} // namespace tarvo::soak
