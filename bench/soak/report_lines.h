#pragma once
#include <string>

#include "soak/process_usage.h"

namespace tarvo::soak {

// The soak's lines on standard output.

// The phases a sample line names.
inline constexpr const char* kCyclesPhase = "cycles";
inline constexpr const char* kMeteredPhase = "metered";

// Takes a sample and prints it: "sample <phase> <label> threads=3 fds=7 rss_kb=10240".
ProcessUsage printSample(const std::string& phase, const std::string& label);
// The same line for another process.
ProcessUsage printSample(const std::string& phase, const std::string& label, pid_t pid);

// Prints one check of the verdict, "check <what>: ok (<detail>)" or
// "check <what>: FAILED (<detail>)"; returns whether it passed.
bool printCheck(const std::string& what, bool passed, const std::string& detail);

} // namespace tarvo::soak
