// Meter parts: level bars and gain-reduction columns as lit and unlit segments,
// the marker dots, and the input source indicator.

#include "families.h"
#include "meter_geometry.h"
#include "paint_kit.h"
#include "palette.h"
#include "resources/bitmap_ids.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace tarvo::artgen {

namespace {

enum class Bar { Input, Output };

// Zone colour at a position along a level bar.
QColor barZone(Bar bar, double x, bool lit) {
    const int amber = meter::amberZoneStart();
    const int red = meter::redZoneStart();
    if (x >= red) return lit ? art::LitRed : art::UnlitRed;
    if (x >= amber) return lit ? art::LitAmber : art::UnlitAmber;
    if (bar == Bar::Input) return lit ? art::LitGreen : art::UnlitGreen;
    return lit ? art::LitCyan : art::UnlitCyan;
}

// One segment: brighter along its top edge, a little darker at the bottom.
void segment(QPainter& p, const QRectF& r, const QColor& c, bool lit, bool vertical) {
    QLinearGradient g(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
    g.setColorAt(0, lit ? mix(c, QColor(255, 255, 255), 0.45) : mix(c, QColor(255, 255, 255), 0.08));
    g.setColorAt(0.4, c);
    g.setColorAt(1, mix(c, QColor(0, 0, 0), lit ? 0.3 : 0.2));
    p.fillRect(r, g);
}

// 75 segments of 2 lit pixels and a 1-pixel gap across 225.
void levelBar(QPainter& p, Bar bar, bool lit) {
    p.fillRect(QRectF(0, 0, meter::kBarLength, 6), art::SegmentGap);
    const double gap = 1.0;
    for (int x = 0; x < meter::kBarLength; x += meter::kPitch)
        segment(p, QRectF(x, 0, meter::kPitch - gap, 6), barZone(bar, x + 1, lit), lit, false);
}

// Gain reduction grows downwards from the top: amber, deepening to orange and red.
QColor columnZone(double y, bool lit) {
    const double t = y / meter::kColumnLength;
    if (t > 0.82) return lit ? art::LitRed : art::UnlitRed;
    const QColor litC = mix(art::LitAmber, art::LitOrange, t / 0.82);
    const QColor unlitC = mix(art::UnlitAmber, QColor(56, 26, 8), t / 0.82);
    return lit ? litC : unlitC;
}

void column(QPainter& p, bool lit) {
    p.fillRect(QRectF(0, 0, 6, meter::kColumnLength), art::SegmentGap);
    const double gap = 1.0;
    for (int y = 0; y < meter::kColumnLength; y += meter::kPitch) {
        const double hgt = std::min<double>(meter::kPitch - gap, meter::kColumnLength - y);
        segment(p, QRectF(0, y, 6, hgt), columnZone(y + 1, lit), lit, true);
    }
}

// The 6 x 6 marker: a round lamp with a bright core.
void dot(QPainter& p, const QColor& c) {
    const QPointF centre(3, 3);
    QRadialGradient g(centre - QPointF(0.5, 0.5), 3.2);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.35, mix(c, QColor(255, 255, 255), 0.4));
    g.setColorAt(0.8, c);
    g.setColorAt(1, mix(c, QColor(0, 0, 0), 0.5));
    p.setPen(QPen(withAlpha(QColor(0, 0, 0), 200), 0.6));
    p.setBrush(g);
    p.drawEllipse(centre, 2.7, 2.7);
}

// The input source plate at 9,11 of the meters pane.
void inputIndicator(QPainter& p, const QString& text, const QColor& lamp) {
    const QRectF r(0, 0, 38, 9);
    p.fillRect(r, art::SlotBlack);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, mix(lamp, art::SlotBlack, 0.62));
    g.setColorAt(1, mix(lamp, art::SlotBlack, 0.85));
    p.fillRect(r.adjusted(0.5, 0.5, -0.5, -0.5), g);
    p.fillRect(QRectF(0, 0, 38, 1), withAlpha(lamp, 140));
    p.setPen(mix(lamp, QColor(255, 255, 255), 0.7));
    p.setFont(spaced(artFont(8, true, true), 0.6));
    p.drawText(r.adjusted(0, 0.5, 0, 0), Qt::AlignCenter, text);
}

} // namespace

bool paintMeterPart(int id, QPainter& p) {
    switch (id) {
    case res::kBarBackground: levelBar(p, Bar::Input, false); return true;
    case res::kBarInputLit: levelBar(p, Bar::Input, true); return true;
    case res::kBarOutputLit: levelBar(p, Bar::Output, true); return true;
    case res::kColumnBackground: column(p, false); return true;
    case res::kColumnLit: column(p, true); return true;
    case res::kMarkerNormal: dot(p, mix(widget::PaleCyan, QColor(255, 255, 255), 0.2)); return true;
    case res::kMarkerWarning: dot(p, art::LitRed); return true;
    case res::kInputDigital: inputIndicator(p, QStringLiteral("AES/EBU"), widget::PaleCyan); return true;
    case res::kInputAnalog: inputIndicator(p, QStringLiteral("ANALOG"), widget::Amber); return true;
    default: return false;
    }
}

} // namespace tarvo::artgen
