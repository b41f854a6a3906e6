/*
 * Reads a process's figures from its /proc folder: threads and descriptors by counting folder
 * entries, resident memory from the status file. Both public samplers go through sampleFolder and
 * differ in the folder and in whether the count's own descriptor is among the entries. The figures
 * are read one after another, so they are not one instant's snapshot.
 */
#include "soak/process_usage.h"

#include <dirent.h>

#include <fstream>

namespace tarvo::soak {

namespace {

constexpr int kUnreadable = -1;

// Entries of a /proc folder, without "." and "..".
int countEntries(const std::string& folder, bool leaveOutOwnDescriptor) {
    DIR* dir = ::opendir(folder.c_str());
    // The folder cannot be opened once the process is gone; the caller gets the mark for
    // unreadable, not a count of 0.
    if (!dir) return kUnreadable;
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

long residentKb(const std::string& statusFile) {
    std::ifstream status(statusFile);
    std::string key;
    while (status >> key) {
        // The key is the line's first word, and other lines are skipped whole. "VmRSS: 10240 kB"
        // gives 10240.
        if (key == "VmRSS:") {
            long kb = kUnreadable;
            status >> kb;
            return kb;
        }
        status.ignore(4096, '\n');
    }
    // A process that has ended but is not yet waited for still has a status file, without this
    // line.
    return kUnreadable;
}

ProcessUsage sampleFolder(const std::string& folder, bool ownDescriptors) {
    ProcessUsage usage;
    usage.threads = countEntries(folder + "/task", false);
    usage.descriptors = countEntries(folder + "/fd", ownDescriptors);
    usage.residentKb = residentKb(folder + "/status");
    return usage;
}

} // namespace

ProcessUsage sampleProcessUsage() { return sampleFolder("/proc/self", true); }

ProcessUsage sampleProcessUsage(pid_t pid) { return sampleFolder("/proc/" + std::to_string(pid), false); }

std::string describe(const ProcessUsage& usage) {
    return "threads=" + std::to_string(usage.threads) + " fds=" + std::to_string(usage.descriptors) +
           " rss_kb=" + std::to_string(usage.residentKb);
}

} // namespace tarvo::soak
