#pragma once

namespace tarvo::settings_key {

// The names of the program's own settings.
inline constexpr const char* kAutoConnect = "Auto Connect";
inline constexpr const char* kLastConnection = "Last Connection";
inline constexpr const char* kZoom = "Zoom";

} // namespace tarvo::settings_key
