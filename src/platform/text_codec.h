#pragma once
#include <string>
#include <string_view>

namespace tarvo::platform {

// The unit and the files speak 8-bit Windows-1252; the desktop speaks UTF-8.
// These convert at the boundary. Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, which
// Windows-1252 leaves undefined, map to the C1 control points of the same value
// and back, so every byte string survives a round trip.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters outside Windows-1252 (and malformed UTF-8) become '?'.
std::string utf8ToCp1252(std::string_view utf8);

} // namespace tarvo::platform
