/*
 * Yields a view into the payload itself, without a copy, so it is valid only while those bytes
 * stay in place.
 */
#include "link/reports/record_fields.h"

#include <cstring>

namespace tarvo {

std::string_view fieldView(const uint8_t* payload, size_t length, size_t offset, size_t fieldSize) {
    if (payload == nullptr || offset >= length) return {};
    size_t room = length - offset;
    if (room > fieldSize) room = fieldSize;
    const auto* start = reinterpret_cast<const char*>(payload + offset);
    // With length 60 and offset 50, a 25-byte field is searched for 10 bytes only.
    const void* zero = std::memchr(start, 0, room);
    size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - start) : room;
    return std::string_view(start, n);
}

} // namespace tarvo
