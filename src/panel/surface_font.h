#pragma once
#include "platform/font.h"
#include "platform/surface.h"

namespace tarvo {

// Sets the font on a pane and on the work surface its widgets compose on.
inline void useFont(platform::Surface& surface, const platform::FontSpec& font) {
    surface.setFont(font);
    platform::Surface& work = surface.workSurface();
    if (&work != &surface) {
        work.setFont(font);
    }
}

} // namespace tarvo
