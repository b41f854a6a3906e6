#pragma once
#include "platform/colour.h"

namespace tarvo {

// The fixed colours of all widget drawing.
struct PanelPalette {
    static constexpr platform::Colour PanelBlue{0, 0, 96};       // fill of frames, boxes, lists, fields
    static constexpr platform::Colour Silver{164, 206, 206};     // outline and text when not focused
    static constexpr platform::Colour Amber{255, 192, 0};        // outline or text of the focused widget
    static constexpr platform::Colour PaleCyan{159, 255, 255};   // highlight, titles, focused rows
    static constexpr platform::Colour Grey{160, 160, 160};       // disabled outline and text
    static constexpr platform::Colour LightGrey{208, 208, 208};  // caption of a disabled knob or button
    static constexpr platform::Colour DarkRed{118, 0, 0};        // engaged button or knob label, marked row
    static constexpr platform::Colour TitleWhite{224, 224, 240}; // title bars, list text, status line
};

} // namespace tarvo
