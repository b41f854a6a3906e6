/*
 * Writes the sample and check lines of the report and hands back what was printed. A caller
 * therefore judges the very figures that stand in the output, and can add a check's result to its
 * verdict in the same statement.
 */
#include "soak/report_lines.h"

#include <cstdio>

namespace tarvo::soak {

namespace {

ProcessUsage printed(const std::string& phase, const std::string& label, const ProcessUsage& usage) {
    std::printf("sample %s %s %s\n", phase.c_str(), label.c_str(), describe(usage).c_str());
    // Standard output to a file or pipe is buffered in blocks; the flush makes each sample visible
    // while a long run is still going.
    std::fflush(stdout);
    return usage;
}

} // namespace

ProcessUsage printSample(const std::string& phase, const std::string& label) {
    return printed(phase, label, sampleProcessUsage());
}

ProcessUsage printSample(const std::string& phase, const std::string& label, pid_t pid) {
    return printed(phase, label, sampleProcessUsage(pid));
}

bool printCheck(const std::string& what, bool passed, const std::string& detail) {
    std::printf("check %s: %s (%s)\n", what.c_str(), passed ? "ok" : "FAILED", detail.c_str());
    std::fflush(stdout);
    return passed;
}

} // namespace tarvo::soak
