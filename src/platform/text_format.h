#pragma once

namespace tarvo::platform {

// How text sits in its rectangle. Flags combine; the defaults (0) are
// left-aligned, top-aligned, several lines broken only at line breaks.
enum TextFormat : unsigned {
    TextLeft = 0x00,
    TextCentre = 0x01, // horizontally centred
    TextRight = 0x02,
    TextTop = 0x00,
    TextVCentre = 0x04, // vertically centred (single line)
    TextBottom = 0x08,
    TextWordWrap = 0x10,   // break lines at word boundaries to fit the width
    TextSingleLine = 0x20, // line breaks are not honoured
    TextNoClip = 0x100,    // may overflow the rectangle
    TextFitWidth = 0x200,  // a single line wider than the rectangle is drawn condensed to fit, never cut
};

} // namespace tarvo::platform
