#pragma once

namespace tarvo::menu {

// Command ids of the main window's menu items.
inline constexpr int OpenPresetFile = 32773;
inline constexpr int SavePreset = 32774;
inline constexpr int SavePresetAs = 32775;
inline constexpr int PrintPreset = 32776;
inline constexpr int OpenSystemFile = 32777;
inline constexpr int SaveSystem = 32778;
inline constexpr int SaveSystemAs = 32779;
inline constexpr int PrintSystem = 32780;
inline constexpr int ChangePassword = 40001;
inline constexpr int Exit = 32781;
inline constexpr int Connect = 32782;
inline constexpr int Disconnect = 32783;
inline constexpr int EditConnection = 32784;
inline constexpr int AutoConnect = 32787;
inline constexpr int AutoReconnect = 41001; // retry a lost link on its own
inline constexpr int EditTriggerScripts = 32786;
inline constexpr int Reboot = 40002;
inline constexpr int About = 32788;
// The View menu's zoom items: the panes drawn at 100 %, 150 %, 200 % or 300 %.
inline constexpr int Zoom100 = 41100;
inline constexpr int Zoom150 = 41150;
inline constexpr int Zoom200 = 41200;
inline constexpr int Zoom300 = 41300;
// One zoom step up or down from the checked one.
inline constexpr int ZoomIn = 41401;
inline constexpr int ZoomOut = 41402;

} // namespace tarvo::menu
