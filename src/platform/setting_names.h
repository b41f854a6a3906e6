#pragma once

namespace tarvo::setting_name {

// The names of the program's own settings in its settings store.
inline constexpr const char* kAutoConnect = "Auto Connect";
inline constexpr const char* kAutoReconnect = "Auto Reconnect"; // off by default
inline constexpr const char* kFilePath = "File Path";           // the folder of the last preset or system file
inline constexpr const char* kLastConnection = "Last Connection";
inline constexpr const char* kZoom = "Zoom";
// How many seconds a unit may stay silent during a session before the link
// counts as lost; 0 turns the watch off.
inline constexpr const char* kSilentLinkSeconds = "Silent Link Seconds";
inline constexpr int kSilentLinkSecondsDefault = 5;

} // namespace tarvo::setting_name
