#pragma once

// Control ids of the connection dialogs. Each Qt widget carries its id as
// the property "controlId" and as its object name ("c<id>").
namespace tarvo::dialog_ids {

inline constexpr int kSelectConnection = 166;
inline constexpr int kEditConnection = 167;
inline constexpr int kConnecting = 169;
inline constexpr int kPassword = 195;

inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;

inline constexpr int kSelectList = 1150;

inline constexpr int kName = 1151;
inline constexpr int kPhone = 1152;
inline constexpr int kPasswordField = 1153;
inline constexpr int kNew = 1154;
inline constexpr int kDelete = 1155;
inline constexpr int kEditList = 1156;
inline constexpr int kIpAddress = 1157;
inline constexpr int kModemInit = 1158;
inline constexpr int kPortSelector = 1017;
inline constexpr int kEthernet = 1002;

inline constexpr int kConnectingIcon = 1163;

inline constexpr int kPasswordEntry = 1253;

// Characters a field of the dialogs accepts.
inline constexpr int kFieldLength = 99;

} // namespace tarvo::dialog_ids
