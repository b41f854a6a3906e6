#pragma once
// Icons, drawn by resources/artgen at build time like the bitmaps. Icon ids are a
// separate numbering from bitmap ids (176 to 180 are both), so they live under
// ":/icons/": the application icon as ":/icons/4106-<size>.png" and the frames of
// the "Connecting..." animation as ":/icons/<id>.png". The build also writes the
// application icon into <build>/resources/art/icons/hicolor/<size>x<size>/apps/<kAppIconName>.png,
// installed with the desktop file.

#include <string>

namespace tarvo::res {

inline constexpr int kAppIcon = 4106;
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The icon name of the desktop file (the application id).
inline constexpr const char* kAppIconName = "org.tarvoremote.TarvoRemote";

// The frames of the connecting animation, in the order they are shown.
inline constexpr int kConnectingIcons[] = {176, 180, 179, 178, 177};
inline constexpr int kConnectingIconSize = 32;

inline std::string appIconResourcePath(int size) {
    return ":/icons/" + std::to_string(kAppIcon) + "-" + std::to_string(size) + ".png";
}

inline std::string connectingIconResourcePath(int id) { return ":/icons/" + std::to_string(id) + ".png"; }

} // namespace tarvo::res
