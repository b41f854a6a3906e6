#pragma once
#include <sys/types.h>

#include <string>

namespace tarvo::soak {

// What a process holds at one moment: its threads (/proc/<pid>/task), its
// open descriptors (/proc/<pid>/fd) and its resident memory (VmRSS of
// /proc/<pid>/status). A figure that cannot be read (the process has ended)
// is -1.
struct ProcessUsage {
    int threads = 0;
    int descriptors = 0;
    long residentKb = 0;
};

// This process, the descriptor the count opens to read /proc/self/fd left out.
ProcessUsage sampleProcessUsage();
// Another process (the count's own descriptor is not among its entries).
ProcessUsage sampleProcessUsage(pid_t pid);

// "threads=3 fds=7 rss_kb=10240", the form of every sample line.
std::string describe(const ProcessUsage& usage);

} // namespace tarvo::soak
