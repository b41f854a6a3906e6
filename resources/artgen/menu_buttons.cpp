// Main-menu page buttons (they carry their page's name) and the return-to-main-menu button.

#include "faces.h"
#include "families.h"
#include "paint_kit.h"
#include "palette.h"
#include "resources/bitmap_ids.h"

#include <QPainterPath>
#include <QRadialGradient>

namespace tarvo::artgen {

namespace {

// The bitmap ids of one button's three states, which share a caption.
struct MenuEntry {
    int normal, pressed, focused;
    const char* caption;
};

// paintMenuButton() searches this table and takes the first match, so an id may appear only once.
constexpr MenuEntry kMenu[] = {
    {res::kMenuProcessNormal, res::kMenuProcessPressed, res::kMenuProcessFocused, "Process"},
    {res::kMenuInputNormal, res::kMenuInputPressed, res::kMenuInputFocused, "Input"},
    {res::kMenuEncodingNormal, res::kMenuEncodingPressed, res::kMenuEncodingFocused, "Encoding"},
    {res::kMenuPresetsNormal, res::kMenuPresetsPressed, res::kMenuPresetsFocused, "Presets"},
    {res::kMenuScheduleNormal, res::kMenuSchedulePressed, res::kMenuScheduleFocused, "Schedule"},
    {res::kMenuOutputNormal, res::kMenuOutputPressed, res::kMenuOutputFocused, "Output"},
    {res::kMenuSystemNormal, res::kMenuSystemPressed, res::kMenuSystemFocused, "System"},
};

// A small lamp at the left of a menu button: dim, lit amber when focused, dark when pressed.
void lamp(QPainter& p, const QPointF& c, Face face) {
    // The last arm serves whatever face is neither focused nor normal. The normal core mixes to
    // (108, 178, 198).
    const QColor core = face == Face::Focused  ? art::FocusGlow
                        : face == Face::Normal ? mix(widget::PaleCyan, art::FaceBottom, 0.35)
                                               : QColor(40, 52, 66);
    const QColor rim = face == Face::Focused  ? mix(art::FocusRing, art::EngraveDark, 0.3)
                       : face == Face::Normal ? mix(widget::PaleCyan, art::EngraveDark, 0.6)
                                              : QColor(18, 24, 34);
    // The halo goes down first so the lamp body covers its middle. It fades to nothing at radius
    // 5, which from x 9 ends at 14, just where the caption box starts.
    if (face == Face::Focused) {
        QRadialGradient glow(c, 5);
        glow.setColorAt(0, withAlpha(art::FocusGlow, 150));
        glow.setColorAt(1, withAlpha(art::FocusGlow, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, 5, 5);
    }
    // Moving the gradient centre up and left puts the highlight there. The lower right of the lamp
    // lies beyond radius 2.6 and is filled with the rim colour.
    QRadialGradient g(c - QPointF(0.6, 0.6), 2.6);
    // A pressed lamp starts from its core colour, so it shows no white spot.
    g.setColorAt(0, face == Face::Normal || face == Face::Focused ? QColor(255, 255, 255) : core);
    g.setColorAt(0.45, core);
    g.setColorAt(1, rim);
    p.setPen(QPen(withAlpha(art::EngraveDark, 180), hairline(p)));
    p.setBrush(g);
    p.drawEllipse(c, 2.3, 2.3);
}

// The face is painted first, since the lamp and caption lie on top of it.
void drawMenuButton(QPainter& p, const char* caption, Face face) {
    const QRectF r(0, 0, 96, 18);
    drawFace(p, r, face, 4);
    lamp(p, QPointF(9, 9), face);
    const QColor text = face == Face::Focused  ? art::FocusRing
                        : face == Face::Normal ? widget::TitleWhite
                                               : glyphColour(Face::Sunken);
    const double dy = face == Face::Sunken ? 0.5 : 0; // pressed in sits a little lower
    // The box runs from x 14 to 92 to keep clear of the lamp, so the caption is centred on 53
    // rather than on the button's middle, 48.
    shadowText(p, QRectF(14, dy, 78, 18), Qt::AlignCenter, QString::fromLatin1(caption), spaced(artFont(11, true), 0.5),
               text, withAlpha(art::EngraveDark, 230));
}

// The "home" glyph of the return-to-main-menu button.
void drawMainMenuButton(QPainter& p, Face face) {
    const QRectF r(0, 0, 26, 30);
    drawFace(p, r, face, 4);
    const QColor c = glyphColour(face);
    // Half a panel pixel is one whole device pixel in the 2x image. Every part of the glyph adds
    // dy, so the house and dots move together.
    const double dy = face == Face::Sunken ? 0.5 : 0;
    QPainterPath roof;
    // The roof is an open line, symmetric about x 13, the middle of the 26-wide button.
    roof.moveTo(5, 14 + dy);
    roof.lineTo(13, 6.5 + dy);
    roof.lineTo(21, 14 + dy);
    QPainterPath body;
    body.addRect(QRectF(8, 13.5 + dy, 10, 9));
    QPainterPath door;
    // The door ends at 22.5, level with the bottom of the body, so cutting it out leaves an
    // opening at the floor.
    door.addRect(QRectF(11.5, 17 + dy, 3, 5.5));
    p.save();
    // Shadow, then the glyph.
    p.translate(0.7, 0.9);
    p.setPen(QPen(withAlpha(art::EngraveDark, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this, drawPath() would close the open roof and fill it with whatever brush was set
    // before.
    p.setBrush(Qt::NoBrush);
    p.drawPath(roof);
    // Subtracting the door leaves a real hole, through which the button face shows.
    p.fillPath(body - door, withAlpha(art::EngraveDark, 200));
    // Undoes the shadow offset by hand, because the glyph itself is drawn before restore().
    p.translate(-0.7, -0.9);
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(roof);
    p.fillPath(body - door, c);
    p.restore();
    // Three dots under the house: "menu".
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(c, 200));
        // Centres at x 9, 13 and 17 keep the row in line with the roof's peak.
        p.drawEllipse(QPointF(9 + 4 * i, 25.5 + dy), 1, 1);
    }
}

} // namespace

// Returns false, with nothing drawn, for an id that belongs to neither kind of button.
bool paintMenuButton(int id, QPainter& p) {
    for (const MenuEntry& m : kMenu) {
        // The comma runs the void drawing call and then yields true as the return value.
        if (id == m.normal) return drawMenuButton(p, m.caption, Face::Normal), true;
        if (id == m.pressed) return drawMenuButton(p, m.caption, Face::Sunken), true;
        if (id == m.focused) return drawMenuButton(p, m.caption, Face::Focused), true;
    }
    // These ids stay out of kMenu because their button shows a glyph instead of a caption.
    switch (id) {
    case res::kMainMenuNormal: drawMainMenuButton(p, Face::Normal); return true;
    case res::kMainMenuPressed: drawMainMenuButton(p, Face::Sunken); return true;
    case res::kMainMenuFocused: drawMainMenuButton(p, Face::Focused); return true;
    default: return false;
    }
}

} // namespace tarvo::artgen
