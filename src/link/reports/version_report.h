#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

// The unit's version report as it came: two 32-bit values, the version text
// (25 bytes, zero-terminated; its beginning is the unit's style), one byte.
// Not thread-safe: the owner guards it with the version lock.
class VersionReport {
public:
    static constexpr size_t kMinimumLength = 9; // shorter reports are not kept
    static constexpr size_t kTextOffset = 8;
    static constexpr size_t kTextField = 25;
    static constexpr size_t kFullLength = 34;

    bool known() const { return length_ >= kMinimumLength; }
    size_t length() const { return length_; }

    // The payload becomes the report (copied into the report's own buffer). A
    // report shorter than 9 bytes changes nothing; returns whether it was taken.
    bool take(const uint8_t* payload, size_t length);

    // The nine version bytes (the first eight, then byte 33 or 0) and the version
    // text cut to 23 characters. False, with zeros and an empty text, when no
    // report is known.
    bool data(std::array<uint8_t, 9>& bytes, std::string& text) const;
    // The first maxChars characters of the version text ("" when none is known).
    std::string text(size_t maxChars) const;

    void clear();

private:
    std::vector<uint8_t> payload_;
    size_t length_ = 0;
};

} // namespace tarvo
