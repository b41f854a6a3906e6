#pragma once
#include <QFont>

#include "platform/font.h"

namespace tarvo::platform {

// The installed families that stand in for the faces the panel and the
// printouts name. This is the one place that knows them. The panel's face
// is narrow enough that every caption keeps within the room its page gives
// it, at every zoom; hinted in full, its word spaces stay whole.
inline constexpr const char* kPanelFamily = "Liberation Sans Narrow"; // for "MS Sans Serif"
inline constexpr const char* kArialFamily = "Liberation Sans";        // metric-compatible with "Arial"
inline constexpr const char* kArialBlackFamily = "Liberation Sans";   // drawn black-weight

// The Qt font for a wanted face, its height taken in the painter's logical pixels.
// Panel texts are drawn without anti-aliasing, as the unit's screen does,
// so that a caption drawn again over itself stays the same.
QFont qtFontFor(const FontSpec& wanted, bool antialiased = false);

} // namespace tarvo::platform
