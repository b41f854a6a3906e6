#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "widgets/widget.h"

namespace tarvo {

// Carries the start and end trigger scripts and the flag byte of the
// daypart being edited; takes the focus once but draws nothing.
class ScriptHolder : public Widget {
public:
    static constexpr int ScriptCount = 20;

    ScriptHolder();
    // Closes the script editor window if it is open.
    ~ScriptHolder() override;

    // Copies up to 20 scripts of each list; empty ones become none.
    void setScripts(std::span<const std::string> start, std::span<const std::string> end, std::uint8_t flags);

    // Script i (0 to 19), or null when there is none.
    const char* startScript(int i) const;
    const char* endScript(int i) const;
    // One past the last script that is not empty; 0 when none.
    int startCount() const { return startCount_; }
    int endCount() const { return endCount_; }
    std::uint8_t partFlags() const { return partFlags_; }
    void setPartFlags(std::uint8_t flags) { partFlags_ = flags; }

private:
    using Scripts = std::array<std::optional<std::string>, ScriptCount>;
    static int copy(Scripts& to, std::span<const std::string> from);

    Scripts startScripts_;
    int startCount_ = 0;
    Scripts endScripts_;
    int endCount_ = 0;
    std::uint8_t partFlags_ = 0;
};

} // namespace tarvo
