#pragma once
// What the test process holds: its threads and its open descriptors.
#include <chrono>
#include <filesystem>
#include <thread>

namespace tarvo::fault_matrix {

struct ProcessResources {
    int threads = 0;
    int descriptors = 0;
    bool operator==(const ProcessResources&) const = default;
};

inline int entriesOf(const char* folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

inline ProcessResources processResources() { return {entriesOf("/proc/self/task"), entriesOf("/proc/self/fd")}; }

// The resources once a thread that was just joined has left the process's
// list too (it may linger there a moment): at most before, or what there is
// after a generous wait.
inline ProcessResources settledResources(const ProcessResources& before) {
    constexpr int kTries = 250;
    constexpr auto kPause = std::chrono::milliseconds(20);
    ProcessResources now = processResources();
    for (int i = 0; i < kTries && (now.threads > before.threads || now.descriptors > before.descriptors); ++i) {
        std::this_thread::sleep_for(kPause);
        now = processResources();
    }
    return now;
}

} // namespace tarvo::fault_matrix
