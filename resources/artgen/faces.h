#pragma once
// Button faces shared by the bitmap buttons, the main-menu buttons and the small
// glyph buttons: one look per state, so every button of the panel matches.

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace tarvo::artgen {

enum class Face {
    Normal,   // deep blue, silver bevelled outline: amber captions read on it
    Focused,  // brighter blue with an amber outline (main-menu focus)
    Active,   // pale cyan with an amber outline: dark red captions read on it
    Sunken,   // pressed in, dim: main-menu pressed and disabled
    Disabled, // slate grey: light grey captions read on it
};

void drawFace(QPainter& p, const QRectF& r, Face face, double radius = 3);

// The colour a glyph or baked-in text takes on a face.
QColor glyphColour(Face face);

} // namespace tarvo::artgen
