#pragma once
#include "platform/rect.h"

namespace tarvo {

// Where the program's windows go on the desktop, in desktop pixels; screen
// is the part of a screen windows may take (without panels and docks).
// Pure functions: the windows ask them before they move.

// The gap between the main window and a window opened beside it.
inline constexpr int kBesideGap = 8;

// The window moved (never resized) so that it lies on the screen; one larger
// than the screen keeps its top-left corner, and so its title bar, on it.
platform::Rect keepOnScreen(const platform::Rect& window, const platform::Rect& screen);

// A window of that size next to the anchor window: to its right when there
// is room, else to its left, else below it, else over its top-left corner;
// always kept on the screen. Its top is the anchor's top.
platform::Rect besideWindow(const platform::Rect& anchor, const platform::Size& size, const platform::Rect& screen);

} // namespace tarvo
