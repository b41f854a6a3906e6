#pragma once
#include <string_view>

#include "link/commands/line_format.h"

namespace tarvo::login_lines {

// The lines that carry the password at login, by kind of link.
inline constexpr LineFormat<std::string_view> kTcp{"fplogin %s"};
inline constexpr LineFormat<std::string_view> kSerial{"login %s"};

} // namespace tarvo::login_lines
