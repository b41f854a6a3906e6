#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

using platform::Rect;
using platform::Size;

// Screens of several sizes, their usable part starting below a 30-pixel panel.
constexpr Rect kSmallScreen{0, 30, 1024, 768};
constexpr Rect kLaptopScreen{0, 30, 1366, 768};
constexpr Rect kFullHdScreen{0, 30, 1920, 1080};
constexpr Rect kSecondScreen{1920, 0, 1920 + 1280, 1024}; // right of the first

TEST(KeepOnScreen, MovesAWindowBackOntoItsScreen) {
    struct Case {
        Rect window, screen, expected;
    } cases[] = {
        {Rect::fromSize(100, 100, 642, 296), kSmallScreen, Rect::fromSize(100, 100, 642, 296)}, // already on it
        {Rect::fromSize(900, 600, 642, 296), kSmallScreen, Rect::fromSize(382, 472, 642, 296)}, // off right and bottom
        {Rect::fromSize(-400, -50, 642, 296), kLaptopScreen, Rect::fromSize(0, 30, 642, 296)},  // off left and top
        {Rect::fromSize(50, 50, 1922, 776), kLaptopScreen, Rect::fromSize(0, 30, 1922, 776)},   // 300 %: larger
        {Rect::fromSize(4000, 200, 330, 250), kSecondScreen, Rect::fromSize(2870, 200, 330, 250)},
    };
    for (const Case& c : cases) EXPECT_EQ(keepOnScreen(c.window, c.screen), c.expected);
}

TEST(BesideWindow, PrefersTheRightThenTheLeftThenBelow) {
    const Size block{330, 250};
    struct Case {
        Rect anchor, screen, expected;
    } cases[] = {
        // Room on the right.
        {Rect::fromSize(100, 100, 642, 296), kFullHdScreen, Rect::fromSize(750, 100, 330, 250)},
        // None on the right, room on the left.
        {Rect::fromSize(700, 100, 642, 296), kLaptopScreen, Rect::fromSize(362, 100, 330, 250)},
        // Neither side: below.
        {Rect::fromSize(200, 40, 642, 296), kSmallScreen, Rect::fromSize(200, 344, 330, 250)},
        // No room anywhere (300 % on a small screen): over the corner, on the screen.
        {Rect::fromSize(0, 30, 1922, 776), kSmallScreen, Rect::fromSize(0, 30, 330, 250)},
        // On the second screen.
        {Rect::fromSize(2000, 100, 642, 296), kSecondScreen, Rect::fromSize(2650, 100, 330, 250)},
    };
    for (const Case& c : cases) EXPECT_EQ(besideWindow(c.anchor, block, c.screen), c.expected);
}

} // namespace
} // namespace tarvo
