// Bitmap buttons: the faces that captions are drawn over, the glyph buttons
// (return to prior screen, entry field OK and cancel) and the fixed frame of a
// band's gain-reduction meter.

#include "faces.h"
#include "families.h"
#include "meter_geometry.h"
#include "paint_kit.h"
#include "palette.h"
#include "resources/bitmap_ids.h"

#include <QPainterPath>

namespace tarvo::artgen {

namespace {

// Size comes from the bitmap table, so a caption button follows any change of its entry there. The
// lookup result is used at once, so the id must be one the table holds.
void face(QPainter& p, int id, Face f) {
    const res::BitmapInfo* b = res::findBitmap(id);
    // Low buttons get the tighter corner: a height of 17 gives radius 3, a height of 18 gives 4.
    const double radius = b->height < 18 ? 3 : 4;
    drawFace(p, QRectF(0, 0, b->width, b->height), f, radius);
}

// Strokes the path twice, the shadow first and the glyph colour over it, so the order matters. The
// shadow is left out on the Active face, which is pale. The painter's pen and brush are put back
// at the end.
void strokeGlyph(QPainter& p, const QPainterPath& path, const QColor& c, double width, Face f) {
    p.save();
    p.setBrush(Qt::NoBrush);
    if (f != Face::Active) { // engraved shadow on the dark faces
        p.setPen(QPen(withAlpha(art::EngraveDark, 210), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path.translated(0.6, 0.8));
    }
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

// Return to prior screen: a hooked arrow pointing left.
void priorScreen(QPainter& p, Face f) {
    drawFace(p, QRectF(0, 0, 18, 18), f, 3);
    const QColor c = glyphColour(f);
    QPainterPath hook;
    // The shaft starts at x 7, inside the arrowhead, whose tip is at 4.5 and back edge at 8.5. The
    // head is painted last and hides the round cap.
    hook.moveTo(7, 6.5);
    hook.lineTo(10.5, 6.5);
    hook.cubicTo(15, 6.5, 15, 13, 10.5, 13);
    hook.lineTo(6, 13);
    strokeGlyph(p, hook, c, 1.7, f);
    QPainterPath head;
    head.moveTo(8.5, 3.5);
    head.lineTo(4.5, 6.5);
    head.lineTo(8.5, 9.5);
    head.closeSubpath();
    // The head is filled rather than stroked, so strokeGlyph cannot shade it. The offset and alpha
    // repeat the ones used there and must change together with them.
    if (f != Face::Active) p.fillPath(head.translated(0.6, 0.8), withAlpha(art::EngraveDark, 210));
    p.fillPath(head, c);
}

void entryOk(QPainter& p, Face f) {
    drawFace(p, QRectF(0, 0, 19, 19), f, 3);
    // Tick and cross pick their own colours instead of glyphColour: a dark shade for the pale
    // Active face, a bright one for the dark face.
    const QColor c = f == Face::Active ? QColor(0, 104, 44) : art::LitGreen;
    QPainterPath tick;
    tick.moveTo(5, 10);
    tick.lineTo(8.2, 13.2);
    tick.lineTo(14, 5.8);
    strokeGlyph(p, tick, c, 2.2, f);
}

void entryCancel(QPainter& p, Face f) {
    drawFace(p, QRectF(0, 0, 19, 19), f, 3);
    const QColor c = f == Face::Active ? widget::DarkRed : QColor(255, 104, 88);
    QPainterPath cross;
    cross.moveTo(5.8, 5.8);
    cross.lineTo(13.2, 13.2);
    // This second moveTo starts a new subpath. A lineTo here would join the two diagonals with a
    // vertical stroke down the right side.
    cross.moveTo(13.2, 5.8);
    cross.lineTo(5.8, 13.2);
    strokeGlyph(p, cross, c, 2.2, f);
}

// The fixed frame around a band's gain-reduction meter: the meter sits at 25,15
// inside it (6 x 101), with a scale on either side.
void gainMeterFrame(QPainter& p) {
    const QRectF r(0, 0, 44, 132);
    QPainterPath outer;
    outer.addRoundedRect(r, 4, 4);
    QLinearGradient edge(r.topLeft(), r.bottomLeft());
    edge.setColorAt(0, art::SilverHigh);
    edge.setColorAt(1, art::SilverLow);
    p.fillPath(outer, edge);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    p.fillPath(inner, QColor(0, 0, 0));
    fillBrushedPanel(p, r.adjusted(1, 1, -1, -1), 209, mix(art::FaceTop, art::PanelTop, 0.5), art::PanelDeep);
    p.save();
    // The clip keeps the highlight line from running out over the rounded corners.
    p.setClipPath(inner);
    p.fillRect(QRectF(1, 1, 42, 1), withAlpha(art::SilverHigh, 60));
    p.restore();

    // Top left of the meter inside the frame. Slot and ticks are placed relative to it, so moving
    // the meter means changing these two values along with whatever places the live meter.
    const double mx = 25, my = 15;
    // Slot.
    QPainterPath slot;
    // One pixel larger than the meter on each side, so a dark rim stays visible around a full
    // column.
    slot.addRoundedRect(QRectF(mx - 1, my - 1, 8, meter::kColumnLength + 2), 1, 1);
    p.fillPath(slot, art::SlotBlack);
    p.fillRect(QRectF(mx - 1, my + meter::kColumnLength + 1, 8, 1), withAlpha(art::SilverMid, 90));
    // Scales: ticks every 7 readings, longer every 21; the deep end turns red.
    for (int v = 63; v >= 0; v -= 7) {
        // The row comes from the shared meter geometry, as in columnGroup of the meters pane, so
        // both scales follow a change to it.
        const double ty = my + meter::columnEnd(v) - 1;
        // Counting down from 63, the long ticks fall at 63, 42, 21 and 0. Only 14, 7 and 0 take
        // the orange colour.
        const bool major = (63 - v) % 21 == 0;
        const QColor c = v <= 14 ? art::LitOrange : art::SilverMid;
        const double len = major ? 7 : 4;
        // Ticks grow outwards from a two-pixel gap beside the slot, which spans x 24 to 32. A long
        // tick covers 15 to 22 on the left and 34 to 41 on the right.
        p.fillRect(QRectF(mx - 3 - len, ty, len, 1), withAlpha(c, major ? 230 : 160));
        p.fillRect(QRectF(mx + 9, ty, len, 1), withAlpha(c, major ? 230 : 160));
    }
    engraveV(p, mx - 11.5, my, my + meter::kColumnLength, 120);
    shadowText(p, QRectF(0, 118, 44, 12), Qt::AlignCenter, QStringLiteral("G/R"), spaced(artFont(8, true), 1),
               withAlpha(widget::Silver, 220), withAlpha(art::EngraveDark, 220));
}

} // namespace

// Only the caption faces read their size from the bitmap table. The glyph buttons and the meter
// frame are drawn to fixed sizes, so resizing those bitmaps also means editing their painters.
bool paintButton(int id, QPainter& p) {
    switch (id) {
    case res::kButtonWideNormal:
    case res::kButtonMediumNormal:
    case res::kButtonSmallNormal:
    case res::kButtonTinyNormal: face(p, id, Face::Normal); return true;
    case res::kButtonWideActive:
    case res::kButtonMediumActive:
    case res::kButtonSmallActive:
    case res::kButtonTinyActive: face(p, id, Face::Active); return true;
    case res::kButtonWideDisabled:
    case res::kButtonMediumDisabled: face(p, id, Face::Disabled); return true;
    case res::kPriorScreenNormal: priorScreen(p, Face::Normal); return true;
    case res::kPriorScreenActive: priorScreen(p, Face::Active); return true;
    case res::kEntryOkNormal: entryOk(p, Face::Normal); return true;
    case res::kEntryOkActive: entryOk(p, Face::Active); return true;
    case res::kEntryCancelNormal: entryCancel(p, Face::Normal); return true;
    case res::kEntryCancelActive: entryCancel(p, Face::Active); return true;
    case res::kGainMeterFrame: gainMeterFrame(p); return true;
    default: return false;
    }
}

} // namespace tarvo::artgen
