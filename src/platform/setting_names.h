#pragma once

namespace tarvo::setting_name {

// The names of the program's own settings in its settings store.
inline constexpr const char* kAutoConnect = "Auto Connect";
inline constexpr const char* kAutoReconnect = "Auto Reconnect"; // off by default
inline constexpr const char* kFilePath = "File Path";           // the folder of the last preset or system file
inline constexpr const char* kLastConnection = "Last Connection";
inline constexpr const char* kZoom = "Zoom";
// Where a window last was: the window's name followed by " X" or " Y", in
// desktop pixels of its frame's top-left corner.
inline constexpr const char* kMainWindow = "Main Window";
inline constexpr const char* kBlockWindowPrefix = "Block Window "; // followed by the block page's title
inline constexpr const char* kWindowXSuffix = " X";
inline constexpr const char* kWindowYSuffix = " Y";
// How many seconds a unit may stay silent during a session before the link
// counts as lost; 0 turns the watch off.
inline constexpr const char* kSilentLinkSeconds = "Silent Link Seconds";
inline constexpr int kSilentLinkSecondsDefault = 5;

} // namespace tarvo::setting_name
