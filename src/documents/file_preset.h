#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

// The preset last opened from a file while no unit was connected: its name
// and algorithm (each at most 24 characters, Windows-1252 bytes).
//
// Empty at start-up; an offline load of a preset file sets it; it is cleared
// whenever the preset status text is refreshed from the link, so a save while
// connected writes the unit's preset and a save after an offline load writes
// the file's preset under its own name. Printing reads it too. A file may
// name no preset: it is held all the same, with its algorithm.
class FilePreset {
public:
    static constexpr size_t kMaxText = 24;

    bool empty() const { return !held_; }
    const std::string& name() const { return name_; }
    const std::string& algorithm() const { return algorithm_; }

    // Both texts are cut to 24 characters.
    void set(std::string_view name, std::string_view algorithm) {
        name_.assign(name.substr(0, kMaxText));
        algorithm_.assign(algorithm.substr(0, kMaxText));
        held_ = true;
    }
    void clear() {
        name_.clear();
        algorithm_.clear();
        held_ = false;
    }

private:
    std::string name_;
    std::string algorithm_;
    bool held_ = false;
};

} // namespace tarvo
