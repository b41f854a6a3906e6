#pragma once
#include <cstddef>
#include <cstdint>

namespace tarvo {

// The unit's clock from its last clock report: seconds since 1 January 1970 in
// the unit's local time, and the word that follows it (not used). Not
// thread-safe: the owner guards it with the clock lock.
struct UnitClock {
    static constexpr size_t kReportLength = 8;

    bool known = false;
    uint32_t seconds = 0;
    uint32_t unused = 0;

    // A report shorter than its two words changes nothing; returns whether it was taken.
    bool apply(const uint8_t* payload, size_t length);
    void clear() { *this = UnitClock{}; }
};

} // namespace tarvo
