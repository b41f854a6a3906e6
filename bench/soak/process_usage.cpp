#include "soak/process_usage.h"

#include <dirent.h>

#include <fstream>

namespace tarvo::soak {

namespace {

// Entries of a /proc folder, without "." and "..".
int countEntries(const char* folder, bool leaveOutOwnDescriptor) {
    DIR* dir = ::opendir(folder);
    if (!dir) return -1;
    int count = 0;
    while (dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") ++count;
    }
    // The open folder is a descriptor of its own while it is being read.
    if (leaveOutOwnDescriptor) --count;
    ::closedir(dir);
    return count;
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

} // namespace

ProcessUsage sampleProcessUsage() {
    ProcessUsage usage;
    usage.threads = countEntries("/proc/self/task", false);
    usage.descriptors = countEntries("/proc/self/fd", true);
    usage.residentKb = residentKb();
    return usage;
}

std::string describe(const ProcessUsage& usage) {
    return "threads=" + std::to_string(usage.threads) + " fds=" + std::to_string(usage.descriptors) +
           " rss_kb=" + std::to_string(usage.residentKb);
}

} // namespace tarvo::soak
