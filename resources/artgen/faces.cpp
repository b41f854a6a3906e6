/*
 * Paints a button face for a given state and supplies the colour of a glyph drawn on it. A face is
 * built from the outside in: coloursOf picks the colour set, drawFace fills the whole shape with
 * the outline gradient, covers all but a rim with the inset fill, then adds the bevel lines. The
 * glyph colour is a separate lookup that drawFace does not use, so a change to a face's fill calls
 * for a look at its glyph colour as well. Nothing is kept between calls.
 */
#include "faces.h"

#include "paint_kit.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace tarvo::artgen {

namespace {

// coloursOf fills this by position, so reordering or inserting a field silently shifts the colours
// in each of its return lists.
struct FaceColours {
    QColor top, bottom;           // fill gradient
    QColor edgeTop, edgeBottom;   // outline gradient
    QColor innerLight, innerDark; // one-pixel inner bevel
    double edge;                  // outline width
};

FaceColours coloursOf(Face face) {
    switch (face) {
    case Face::Normal:
        return {art::FaceTop,
                art::FaceBottom,
                art::SilverHigh,
                art::SilverLow,
                withAlpha(art::SilverHigh, 70),
                withAlpha(art::EngraveDark, 110),
                1};
    case Face::Focused:
        return {mix(art::FaceTop, art::SilverMid, 0.12),
                art::FaceBottom,
                art::FocusGlow,
                mix(art::FocusRing, art::EngraveDark, 0.25),
                withAlpha(art::FocusGlow, 90),
                withAlpha(art::EngraveDark, 110),
                1.5};
    case Face::Active:
        return {art::ActiveTop,
                art::ActiveBottom,
                art::FocusGlow,
                mix(art::FocusRing, art::EngraveDark, 0.2),
                withAlpha(QColor(255, 255, 255), 200),
                withAlpha(QColor(40, 120, 140), 90),
                1.5};
    // The bevel is reversed here: the innerLight slot, drawn along the top, holds the dark colour
    // and innerDark the lighter one, which makes the face look pressed in.
    case Face::Sunken:
        return {art::SunkenTop,
                art::SunkenBottom,
                art::SilverShade,
                mix(art::SilverLow, art::SilverMid, 0.3),
                withAlpha(art::EngraveDark, 150),
                withAlpha(art::SilverLow, 60),
                1};
    case Face::Disabled:
        return {art::DisabledTop,
                art::DisabledBottom,
                art::DisabledEdge,
                mix(art::DisabledEdge, art::EngraveDark, 0.4),
                withAlpha(QColor(255, 255, 255), 30),
                withAlpha(art::EngraveDark, 90),
                1};
    }
    // Reached only for a value outside the enum. Having no default label lets compilers warn when
    // a new state has no case.
    return coloursOf(Face::Normal);
}

} // namespace

void drawFace(QPainter& p, const QRectF& r, Face face, double radius) {
    const FaceColours c = coloursOf(face);
    const double h = hairline(p);
    QPainterPath outer;
    outer.addRoundedRect(r, radius, radius);

    // Outline: the whole shape in the edge gradient, the fill inset by the edge width.
    QLinearGradient edge(r.topLeft(), r.bottomLeft());
    edge.setColorAt(0, c.edgeTop);
    edge.setColorAt(1, c.edgeBottom);
    p.fillPath(outer, edge);

    const QRectF in = r.adjusted(c.edge, c.edge, -c.edge, -c.edge);
    // Taking the edge width off the radius keeps the rim even around the corners. Radius 4 with
    // edge 1.5 gives 2.5, and a radius no larger than the edge gives square corners instead of a
    // negative radius.
    const double rin = radius > c.edge ? radius - c.edge : 0;
    QPainterPath inner;
    inner.addRoundedRect(in, rin, rin);
    QLinearGradient fill(in.topLeft(), in.bottomLeft());
    fill.setColorAt(0, c.top);
    fill.setColorAt(0.5, mix(c.top, c.bottom, 0.6));
    fill.setColorAt(1, c.bottom);
    p.fillPath(inner, fill);

    // Inner bevel: light along the top, dark along the bottom.
    p.save();
    // The bevel lines are plain rectangles across the full width, so without the clip their ends
    // would cover the rounded outline.
    p.setClipPath(inner);
    p.fillRect(QRectF(in.left(), in.top(), in.width(), 1), c.innerLight);
    p.fillRect(QRectF(in.left(), in.bottom() - 1, in.width(), 1), c.innerDark);
    if (face == Face::Sunken) // pressed in: the shadow falls on the top
        p.fillRect(QRectF(in.left(), in.top() + 1, in.width(), 1), withAlpha(art::EngraveDark, 80));
    if (h < 1 && face != Face::Sunken) // a gloss line only the 2x image can show
        p.fillRect(QRectF(in.left() + 1, in.top() + 1, in.width() - 2, h), withAlpha(QColor(255, 255, 255), 26));
    p.restore();
}

QColor glyphColour(Face face) {
    switch (face) {
    case Face::Normal: return art::SilverHigh;
    case Face::Focused: return art::FocusRing;
    case Face::Active: return QColor(8, 40, 96);
    case Face::Sunken: return QColor(112, 128, 142);
    case Face::Disabled: return QColor(150, 154, 160);
    }
    return art::SilverHigh;
}

} // namespace tarvo::artgen
