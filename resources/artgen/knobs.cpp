// The knob face (the widget draws the pointer over it), its value-label box and
// the headphone volume slider.

#include "families.h"
#include "paint_kit.h"
#include "palette.h"
#include "resources/bitmap_ids.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace tarvo::artgen {

namespace {

// The pointer turns about (11, 11) of the top-left pixel grid, i.e. the centre of
// pixel 11; the face is drawn about the same point.
const QPointF kCentre(11.5, 11.5);

QPointF polar(double degrees, double radius) {
    const double a = degrees * kPi / 180.0;
    return kCentre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
}

void knobFace(QPainter& p, bool engaged) {
    const double h = hairline(p);
    // Outer edge and the knurled rim.
    p.setPen(Qt::NoPen);
    p.setBrush(engaged ? mix(widget::PaleCyan, art::KnobRimEdge, 0.35) : art::KnobRimEdge);
    p.drawEllipse(kCentre, 11.45, 11.45);

    const QColor rim = engaged ? mix(art::KnobRim, widget::PaleCyan, 0.55) : art::KnobRim;
    QConicalGradient sheen(kCentre, 90);
    sheen.setColorAt(0.0, mix(rim, QColor(255, 255, 255), 0.35));
    sheen.setColorAt(0.25, rim);
    sheen.setColorAt(0.5, mix(rim, QColor(0, 0, 0), 0.35));
    sheen.setColorAt(0.75, rim);
    sheen.setColorAt(1.0, mix(rim, QColor(255, 255, 255), 0.35));
    p.setBrush(sheen);
    p.drawEllipse(kCentre, 10.6, 10.6);

    // Knurling: fine ridges around the rim (only the 2x image resolves them all).
    p.setPen(QPen(withAlpha(art::EngraveDark, engaged ? 50 : 70), h));
    for (int i = 0; i < 36; ++i) {
        const double a = i * 10.0;
        p.drawLine(polar(a, 8.3), polar(a, 10.5));
    }

    // Scale: eleven ticks over the 300-degree sweep, from the lower left round to
    // the lower right; the ends are longer.
    for (int k = 0; k <= 10; ++k) {
        const double a = 120.0 + 30.0 * k;
        const bool end = k == 0 || k == 10;
        const QColor c = engaged ? QColor(10, 40, 80) : (end ? widget::Amber : art::KnobTick);
        p.setPen(QPen(c, end ? 1.3 : 1.0, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(polar(a, end ? 7.9 : 8.6), polar(a, 10.7));
    }

    // The cap: a light dome, so the black pointer stands out on it.
    QRadialGradient dome(kCentre + QPointF(-2.2, -2.6), 9.5);
    dome.setColorAt(0.0, art::KnobCapHigh);
    dome.setColorAt(0.45, engaged ? mix(art::KnobCapHigh, widget::PaleCyan, 0.6)
                                  : mix(art::KnobCapHigh, art::KnobCapLow, 0.35));
    dome.setColorAt(1.0, engaged ? mix(art::KnobCapLow, widget::PaleCyan, 0.4) : art::KnobCapLow);
    p.setPen(QPen(withAlpha(art::EngraveDark, 170), 0.8));
    p.setBrush(dome);
    p.drawEllipse(kCentre, 7.4, 7.4);
    // Specular glint.
    QRadialGradient glint(kCentre + QPointF(-2.6, -3.0), 3.2);
    glint.setColorAt(0, QColor(255, 255, 255, 190));
    glint.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glint);
    p.drawEllipse(kCentre + QPointF(-2.6, -3.0), 3.2, 3.2);

    if (engaged) { // a pale cyan ring says "turning"
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(widget::PaleCyan, 1.0));
        p.drawEllipse(kCentre, 10.9, 10.9);
    }
}

enum class Label { Normal, Engaged, Disabled };

void valueLabel(QPainter& p, Label kind) {
    const QRectF r(0, 0, 59, 15);
    const double h = hairline(p);
    QPainterPath outer;
    outer.addRoundedRect(r, 2.5, 2.5);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(1, 1, -1, -1), 1.8, 1.8);
    switch (kind) {
    case Label::Normal: {
        // A dark readout window, sunk into the panel: amber text reads on it.
        QLinearGradient edge(r.topLeft(), r.bottomLeft());
        edge.setColorAt(0, art::EngraveDark);
        edge.setColorAt(1, mix(art::SilverLow, art::SilverMid, 0.4));
        p.fillPath(outer, edge);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, mix(art::Readout, QColor(0, 0, 0), 0.4));
        fill.setColorAt(1, art::Readout);
        p.fillPath(inner, fill);
        p.save();
        p.setClipPath(inner);
        p.fillRect(QRectF(2, 1, 55, h), withAlpha(QColor(0, 0, 0), 120));
        p.restore();
        break;
    }
    case Label::Engaged: {
        // Lit pale cyan with an amber edge: dark red and black text read on it.
        p.fillPath(outer, art::FocusRing);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, art::ActiveTop);
        fill.setColorAt(1, art::ActiveBottom);
        p.fillPath(inner, fill);
        break;
    }
    case Label::Disabled: {
        p.fillPath(outer, art::DisabledEdge);
        QLinearGradient fill(r.topLeft(), r.bottomLeft());
        fill.setColorAt(0, art::DisabledBottom);
        fill.setColorAt(1, art::DisabledTop);
        p.fillPath(inner, fill);
        break;
    }
    }
}

// The volume track: a recessed slot with a rising wedge and tick marks; the
// handle's centre travels from x 10 to x 110.
void volumeTrack(QPainter& p) {
    const QRectF r(0, 0, 120, 10);
    const double h = hairline(p);
    p.fillRect(r, art::PanelDeep);
    QPainterPath slot;
    slot.addRoundedRect(r, 2, 2);
    p.fillPath(slot, art::SlotBlack);
    p.fillRect(QRectF(1, 0, 118, 1), withAlpha(art::EngraveDark, 220));
    p.fillRect(QRectF(1, 9, 118, 1), withAlpha(art::SilverMid, 90));

    QPainterPath wedge;
    wedge.moveTo(10, 8);
    wedge.lineTo(110, 8);
    wedge.lineTo(110, 2);
    wedge.closeSubpath();
    QLinearGradient ramp(10, 0, 110, 0);
    ramp.setColorAt(0, withAlpha(art::LitCyan, 60));
    ramp.setColorAt(0.7, withAlpha(art::LitCyan, 120));
    ramp.setColorAt(1, withAlpha(art::LitAmber, 170));
    p.fillPath(wedge, ramp);
    for (int i = 0; i <= 8; ++i) {
        const double x = 10 + 12.5 * i - 0.5;
        p.fillRect(QRectF(x, 1, 1, i % 4 == 0 ? 2 : 1), withAlpha(art::SilverMid, 160));
    }
    p.fillRect(QRectF(10, 8, 100, h), withAlpha(art::SilverMid, 60));
}

enum class Handle { Normal, Focused, Engaged };

void volumeHandle(QPainter& p, Handle kind) {
    const QRectF r(0, 0, 20, 10);
    QColor top, bottom, edge;
    switch (kind) {
    case Handle::Normal:
        top = art::SilverHigh;
        bottom = art::SilverLow;
        edge = art::SilverShade;
        break;
    case Handle::Focused:
        top = art::FocusGlow;
        bottom = mix(art::FocusRing, art::EngraveDark, 0.35);
        edge = QColor(70, 44, 0);
        break;
    case Handle::Engaged:
        top = art::ActiveTop;
        bottom = art::ActiveBottom;
        edge = art::FocusRing;
        break;
    }
    QPainterPath outer;
    outer.addRoundedRect(r, 2, 2);
    p.fillPath(outer, edge);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(1, 1, -1, -1), 1.5, 1.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillPath(inner, fill);
    // Grip: three grooves and a centre line marking the value.
    const QColor groove = kind == Handle::Engaged ? QColor(20, 70, 110) : withAlpha(art::EngraveDark, 150);
    for (double x : {6.0, 13.0}) p.fillRect(QRectF(x, 3, 1, 4), groove);
    p.fillRect(QRectF(9.5, 2, 1, 6), kind == Handle::Engaged ? widget::DarkRed : QColor(10, 20, 40));
}

} // namespace

bool paintKnobPart(int id, QPainter& p) {
    switch (id) {
    case res::kKnobFace: knobFace(p, false); return true;
    case res::kKnobFaceEngaged: knobFace(p, true); return true;
    case res::kValueLabel: valueLabel(p, Label::Normal); return true;
    case res::kValueLabelEngaged: valueLabel(p, Label::Engaged); return true;
    case res::kValueLabelDisabled: valueLabel(p, Label::Disabled); return true;
    case res::kVolumeTrack: volumeTrack(p); return true;
    case res::kVolumeHandleNormal: volumeHandle(p, Handle::Normal); return true;
    case res::kVolumeHandleFocused: volumeHandle(p, Handle::Focused); return true;
    case res::kVolumeHandleEngaged: volumeHandle(p, Handle::Engaged); return true;
    default: return false;
    }
}

} // namespace tarvo::artgen
