#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo {

// Reading fixed fields out of an info record's payload. Every read is bounded by
// the payload's length: what lies past its end reads as absent, never as memory.

// The text of a zero-terminated field of fieldSize bytes at offset: it ends at its
// zero, at the end of its field or at the end of the payload, whichever comes first.
std::string_view fieldView(const uint8_t* payload, size_t length, size_t offset, size_t fieldSize);
inline std::string fieldText(const uint8_t* payload, size_t length, size_t offset, size_t fieldSize) {
    return std::string(fieldView(payload, length, offset, fieldSize));
}

// A little-endian 32-bit word at offset; the caller has checked offset + 4 <= length.
inline uint32_t wordAt(const uint8_t* payload, size_t offset) {
    return static_cast<uint32_t>(payload[offset]) | static_cast<uint32_t>(payload[offset + 1]) << 8 |
           static_cast<uint32_t>(payload[offset + 2]) << 16 | static_cast<uint32_t>(payload[offset + 3]) << 24;
}

} // namespace tarvo
