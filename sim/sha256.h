#pragma once
// SHA-256, for keeping the unit's passwords only as salted digests.
#include <string>
#include <string_view>

namespace tarvo::sim {

// The digest of data as 64 lower-case hex digits.
std::string sha256Hex(std::string_view data);

} // namespace tarvo::sim
