/*
 * Works out window positions from rectangles alone, without touching a window. besideWindow picks
 * a spot next to the anchor and passes it through keepOnScreen, which clamps each axis separately
 * with clampInto.
 */
#include "app/window_placement.h"

#include <algorithm>

namespace tarvo {

namespace {

int clampInto(int start, int length, int low, int high) {
    // A length beyond the room keeps the start at the low edge.
    if (length >= high - low) return low;
    // On a range of 0 to 1920, a start of 1700 with length 400 becomes 1520. The check above keeps
    // the upper bound above low, as std::clamp requires.
    return std::clamp(start, low, high - length);
}

} // namespace

platform::Rect keepOnScreen(const platform::Rect& window, const platform::Rect& screen) {
    const int left = clampInto(window.left, window.width(), screen.left, screen.right);
    const int top = clampInto(window.top, window.height(), screen.top, screen.bottom);
    return platform::Rect::fromSize(left, top, window.width(), window.height());
}

platform::Rect besideWindow(const platform::Rect& anchor, const platform::Size& size, const platform::Rect& screen) {
    const int rightLeft = anchor.right + kBesideGap;
    const int leftLeft = anchor.left - kBesideGap - size.width;
    const int belowTop = anchor.bottom + kBesideGap;
    platform::Rect wanted = platform::Rect::fromSize(anchor.left, anchor.top, size.width, size.height);
    // With the anchor's right edge at 1000 and a width of 300, the window would span 1008 to 1308,
    // which fits a screen ending at 1920.
    if (rightLeft + size.width <= screen.right)
        wanted = platform::Rect::fromSize(rightLeft, anchor.top, size.width, size.height);
    else if (leftLeft >= screen.left)
        wanted = platform::Rect::fromSize(leftLeft, anchor.top, size.width, size.height);
    else if (belowTop + size.height <= screen.bottom)
        wanted = platform::Rect::fromSize(anchor.left, belowTop, size.width, size.height);
    // The tests above check one direction each, so a window placed to the right may still reach
    // below the screen until this call moves it up.
    return keepOnScreen(wanted, screen);
}

} // namespace tarvo
