// Icons: the application icon (a panel with a knob and meter columns) and the
// frames of the "Connecting..." animation (waves leaving a mast).

#include "families.h"
#include "paint_kit.h"
#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace tarvo::artgen {

namespace {

// One meter column of the icon, lit to a fraction of its height from the bottom.
void iconColumn(QPainter& p, const QRectF& r, double lit, bool segments) {
    p.fillRect(r, art::SlotBlack);
    const int n = segments ? 8 : 1;
    const double pitch = r.height() / n;
    // Segments count up from the bottom, and each is judged by its middle t. With eight, t runs
    // from 0.0625 to 0.9375: four green, two amber, two red. A level of 0.62 lights five, as the
    // fifth sits at 0.5625 and the sixth at 0.6875.
    for (int i = 0; i < n; ++i) {
        const double y = r.bottom() - (i + 1) * pitch;
        const double t = (i + 0.5) / n;
        const bool on = t <= lit;
        const QColor c = t > 0.8 ? art::LitRed : t > 0.55 ? art::LitAmber : art::LitGreen;
        const QColor dim = t > 0.8 ? art::UnlitRed : t > 0.55 ? art::UnlitAmber : art::UnlitGreen;
        if (segments) {
            p.fillRect(QRectF(r.left(), y + pitch * 0.15, r.width(), pitch * 0.7), on ? c : dim);
        } else {
            // The gradient spans the whole column, not just the lit part, so a low level never
            // reaches red.
            QLinearGradient g(r.bottomLeft(), r.topLeft());
            g.setColorAt(0, art::LitGreen);
            g.setColorAt(0.6, art::LitAmber);
            g.setColorAt(1, art::LitRed);
            p.fillRect(QRectF(r.left(), r.bottom() - r.height() * lit, r.width(), r.height() * lit), g);
        }
    }
}

} // namespace

void paintAppIcon(QPainter& p, int size) {
    p.save();
    // Everything below is laid out on a 256-unit square; at size 16 one pixel covers 16 units, so
    // finer details are dropped or thickened.
    p.scale(size / 256.0, size / 256.0);
    const bool small = size <= 24;
    const bool tiny = size <= 16;

    // Panel plate.
    const QRectF plate(8, 8, 240, 240);
    QPainterPath outer;
    outer.addRoundedRect(plate, 44, 44);
    QLinearGradient edge(plate.topLeft(), plate.bottomRight());
    edge.setColorAt(0, art::SilverHigh);
    edge.setColorAt(1, art::SilverLow);
    p.fillPath(outer, edge);
    const QRectF face = plate.adjusted(10, 10, -10, -10);
    QPainterPath inner;
    inner.addRoundedRect(face, 36, 36);
    QLinearGradient blue(face.topLeft(), face.bottomLeft());
    blue.setColorAt(0, art::FaceTop);
    blue.setColorAt(1, art::PanelDeep);
    p.fillPath(inner, blue);
    if (!small) {
        p.save();
        // Without the clip the lines would run over the plate's rounded corners.
        p.setClipPath(inner);
        for (double y = face.top() + 6; y < face.bottom(); y += 9)
            p.fillRect(QRectF(face.left(), y, face.width(), 2), withAlpha(art::EngraveDark, 40));
        p.restore();
    }

    // Knob with scale and pointer.
    const QPointF c(100, 136);
    const double rr = tiny ? 66 : 62;
    if (!small) {
        p.setPen(QPen(art::KnobTick, 6, Qt::SolidLine, Qt::RoundCap));
        for (int k = 0; k <= 10; ++k) {
            // Qt's y axis points down, so angles grow clockwise: k = 0 is 120 degrees (lower
            // left), k = 5 is 270 (straight up) and k = 10 is 420, the same as 60 (lower right).
            const double a = (120.0 + 30.0 * k) * kPi / 180.0;
            const QPointF d(std::cos(a), std::sin(a));
            p.setPen(QPen(k == 0 || k == 10 ? widget::Amber : art::KnobTick, 6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(c + d * (rr + 10), c + d * (rr + 22));
        }
    }
    // Drops the tick pen, which would otherwise outline the rim and the cap.
    p.setPen(Qt::NoPen);
    p.setBrush(art::KnobRimEdge);
    p.drawEllipse(c, rr, rr);
    QRadialGradient dome(c + QPointF(-rr * 0.3, -rr * 0.35), rr * 1.3);
    dome.setColorAt(0, art::KnobCapHigh);
    dome.setColorAt(1, art::KnobCapLow);
    p.setBrush(dome);
    p.drawEllipse(c, rr * 0.86, rr * 0.86);
    const double a = 320.0 * kPi / 180.0; // pointing up and to the right
    p.setPen(QPen(QColor(8, 12, 20), tiny ? 20 : 14, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * rr * 0.8);

    // Meter columns.
    const double levels[] = {0.62, 0.9, 0.45};
    const int columns = tiny ? 2 : 3;
    const double w = tiny ? 30 : 22;
    for (int i = 0; i < columns; ++i) {
        // When tiny, the columns start at 170 and 208: clear of the knob, whose rim ends at 166,
        // and flush with the face's right edge at 238.
        const QRectF col(176 + i * (w + (tiny ? 8 : 6)) - (tiny ? 6 : 0), 56, w, 150);
        iconColumn(p, col, levels[i], !small);
    }
    p.restore();
}

// Frame 0 shows every wave dim and 4 or more shows all lit. The painter's state is not saved here,
// so the caller gets it back with another pen and brush.
void paintConnectingIcon(QPainter& p, int frame) {
    // Mast at the bottom middle; frame k lights the first k of four waves.
    const QPointF top(16, 13);
    p.setPen(QPen(art::SilverLow, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, QPointF(11, 29));
    p.drawLine(top, QPointF(21, 29));
    p.drawLine(QPointF(13, 22), QPointF(19, 22));
    QRadialGradient lamp(top, 3);
    lamp.setColorAt(0, QColor(255, 255, 255));
    // The lamp's edge lights up from frame 1 on, together with the first wave.
    lamp.setColorAt(1, frame > 0 ? art::FocusRing : art::SilverMid);
    p.setPen(QPen(art::EngraveDark, 0.8));
    p.setBrush(lamp);
    p.drawEllipse(top, 2.6, 2.6);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i) {
        // Radii are 5.5, 8.7, 11.9 and 15.1, all about the lamp.
        const double r = 5.5 + i * 3.2;
        const bool lit = i < frame;
        p.setPen(QPen(lit ? mix(art::FocusRing, widget::PaleCyan, i / 4.0) : withAlpha(art::SilverLow, 110), 1.8,
                      Qt::SolidLine, Qt::RoundCap));
        const QRectF box(top.x() - r, top.y() - r, 2 * r, 2 * r);
        // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock, unlike
        // the knob's angles: 30 to 150 degrees is an arc centred straight above the mast.
        p.drawArc(box, 30 * 16, 120 * 16);
    }
}

} // namespace tarvo::artgen
