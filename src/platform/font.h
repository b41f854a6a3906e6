#pragma once

namespace tarvo::platform {

// The faces the panel and the printouts ask for. Which installed family
// stands in for each is decided by the drawing back end, in one place.
enum class FontFace {
    MsSansSerif, // panel texts
    Arial,       // printed values and captions
    ArialBlack,  // printed titles
};

// A font as the unit's screen describes it: height in pixels at 96 dots
// per inch, negative for the character height (em), positive for the cell
// height including internal leading; width 0 for the face's own; weight
// 400 regular, 700 bold.
struct FontSpec {
    FontFace face = FontFace::MsSansSerif;
    int height = -11;
    int weight = 400;
    int width = 0;
};

// Text of every widget and of the meter strip: -(96 * 17 / 144) = -11.
inline constexpr FontSpec kWidgetFont{FontFace::MsSansSerif, -11, 400, 0};
inline constexpr FontSpec kMeterFont{FontFace::MsSansSerif, -11, 400, 0};
// The help line under the page.
inline constexpr FontSpec kHelpFont{FontFace::MsSansSerif, 11, 500, 5};

} // namespace tarvo::platform
