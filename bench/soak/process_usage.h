#pragma once
#include <string>

namespace tarvo::soak {

// What the process holds at one moment: its threads (/proc/self/task), its
// open descriptors (/proc/self/fd, the one the count itself opens left out)
// and its resident memory (VmRSS of /proc/self/status).
struct ProcessUsage {
    int threads = 0;
    int descriptors = 0;
    long residentKb = 0;
};

ProcessUsage sampleProcessUsage();

// "threads=3 fds=7 rss_kb=10240", the form of every sample line.
std::string describe(const ProcessUsage& usage);

} // namespace tarvo::soak
