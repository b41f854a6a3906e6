#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvo {

// The unit's trigger scripts: 8 triggers × 20 lines, each a pair of 85-byte
// fields (the HIGH line and the LOW line), zero-terminated within the field.
// Not thread-safe: the owner guards it with the trigger lock (readers shared).
class TriggerTable {
public:
    static constexpr int kTriggers = 8;
    static constexpr int kLines = 20;
    static constexpr size_t kLineField = 85;
    static constexpr size_t kReportLength = 2 + 2 * kLineField;

    TriggerTable() { clear(); }

    // Copies both lines of a report into their slot. A report shorter than its
    // fixed part, or naming a trigger byte of 16 or more or a line of 20 or more,
    // changes nothing (returns false).
    bool apply(const uint8_t* payload, size_t length);
    // The two lines of a slot; the caller has checked trigger < 8 and line < 20.
    std::string first(int trigger, int line) const;
    std::string second(int trigger, int line) const;
    void clear();

private:
    using Field = std::array<char, kLineField>;
    struct Slot {
        Field first;
        Field second;
    };
    std::array<std::array<Slot, kLines>, kTriggers> slots_;
};

} // namespace tarvo
