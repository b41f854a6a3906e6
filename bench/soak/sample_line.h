#pragma once
#include <string>

#include "soak/process_usage.h"

namespace tarvo::soak {

// Takes a sample and prints it as one line on standard output:
// "sample <phase> <label> threads=3 fds=7 rss_kb=10240".
ProcessUsage printSample(const std::string& phase, const std::string& label);

} // namespace tarvo::soak
