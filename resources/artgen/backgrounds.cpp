// Pane backgrounds: the panel (main menu and bottom strip), the pages and the meters pane.

#include "families.h"
#include "meter_geometry.h"
#include "paint_kit.h"
#include "palette.h"
#include "resources/bitmap_ids.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace tarvo::artgen {

namespace {

constexpr QRectF kPane(0, 0, 320, 240);

// Darkened corners so the panes read as lit from the middle.
void vignette(QPainter& p, const QRectF& r) {
    QRadialGradient g(r.center(), r.width() * 0.75);
    g.setColorAt(0.0, QColor(0, 0, 0, 0));
    g.setColorAt(0.7, QColor(0, 0, 0, 10));
    g.setColorAt(1.0, QColor(0, 0, 0, 70));
    p.fillRect(r, g);
}

// A thin bright lip along the top and left edge, a shadow along the others.
void paneEdge(QPainter& p, const QRectF& r) {
    const double h = hairline(p);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), withAlpha(art::SilverHigh, 40));
    p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), withAlpha(art::SilverHigh, 26));
    p.fillRect(QRectF(r.right() - 1, r.top(), 1, r.height()), withAlpha(art::EngraveDark, 120));
    p.fillRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1), withAlpha(art::EngraveDark, 120));
    if (h < 1) { // a finer second line on the 2x image
        p.fillRect(QRectF(r.left(), r.top() + 1, r.width(), h), withAlpha(art::SilverHigh, 14));
    }
}

// A recessed well: dark inside, shadowed top-left, lit bottom-right.
void well(QPainter& p, const QRectF& r, const QColor& fill, double radius = 2) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, fill);
    const double h = hairline(p);
    p.save();
    p.setClipPath(path);
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 1), withAlpha(art::EngraveDark, 170));
    p.fillRect(QRectF(r.left(), r.top(), 1, r.height()), withAlpha(art::EngraveDark, 120));
    p.restore();
    p.setPen(QPen(withAlpha(art::SilverMid, 70), h));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(-h / 2, -h / 2, h / 2, h / 2), radius + h / 2, radius + h / 2);
}

void drawPageBackground(QPainter& p) {
    fillBrushedPanel(p, kPane, 176, art::PanelTop, art::PanelBottom);
    vignette(p, kPane);
    paneEdge(p, kPane);
}

// The bottom strip shared by every page: button 609 on the left, the help line
// (filled by the panel) and the headphone volume on the right.
void drawBottomStrip(QPainter& p) {
    const QRectF strip(0, 201, 320, 39);
    fillBrushedPanel(p, strip, 5201, art::PanelBottom, art::PanelDeep);
    // A raised lip between the page area and the strip.
    p.fillRect(QRectF(0, 201, 320, 1), withAlpha(art::EngraveDark, 200));
    p.fillRect(QRectF(0, 202, 320, 1), withAlpha(art::SilverMid, 90));
    well(p, QRectF(2, 204, 316, 34), withAlpha(art::SlotBlack, 150), 3);
}

void drawWordmark(QPainter& p) {
    // "TARVO" in engraved silver, letter-spaced, with a rule on either side.
    QFont big = spaced(artFont(26, true), 7);
    const QRectF box(0, 16, 320, 32);
    QLinearGradient silver(0, 20, 0, 44);
    silver.setColorAt(0.0, art::SilverHigh);
    silver.setColorAt(0.55, art::SilverMid);
    silver.setColorAt(1.0, art::SilverLow);
    p.save();
    p.setFont(big);
    p.setPen(withAlpha(art::EngraveDark, 220));
    p.drawText(box.translated(1, 1.5), Qt::AlignCenter, QStringLiteral("TARVO"));
    p.setPen(QPen(QBrush(silver), 1));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("TARVO"));
    p.restore();

    QFont small = spaced(artFont(9, true), 4);
    shadowText(p, QRectF(0, 50, 320, 12), Qt::AlignCenter, QStringLiteral("REMOTE"), small,
               withAlpha(widget::PaleCyan, 200), withAlpha(art::EngraveDark, 200));
    const double y = 56;
    engraveH(p, 40, 128, y, 170);
    engraveH(p, 192, 280, y, 170);
    p.fillRect(QRectF(40, y, 88, 1), withAlpha(widget::PaleCyan, 60));
    p.fillRect(QRectF(192, y, 88, 1), withAlpha(widget::PaleCyan, 60));
}

// Faint engraved rings behind the cluster of page buttons.
void drawMenuRings(QPainter& p) {
    const QPointF c(160.5, 136.5);
    const double h = hairline(p);
    p.save();
    p.setBrush(Qt::NoBrush);
    for (double r : {58.0, 74.0}) {
        p.setPen(QPen(withAlpha(art::EngraveDark, 130), 1));
        p.drawEllipse(c, r * 2.05, r);
        p.setPen(QPen(withAlpha(art::EngraveLight, 34), h));
        p.drawEllipse(c + QPointF(0, 1), r * 2.05, r);
    }
    QRadialGradient glow(c, 120);
    glow.setColorAt(0, withAlpha(art::EngraveLight, 30));
    glow.setColorAt(1, withAlpha(art::EngraveLight, 0));
    p.fillRect(QRectF(0, 62, 320, 138), glow);
    p.restore();
}

void drawPanelBackground(QPainter& p) {
    fillBrushedPanel(p, kPane, 5000, art::PanelTop, art::PanelBottom);
    vignette(p, kPane);
    drawMenuRings(p);
    drawWordmark(p);
    drawBottomStrip(p);
    paneEdge(p, kPane);
}

// ---- meters pane ----

const QColor kLabel = widget::Silver;
const QColor kTitle = widget::PaleCyan;

void label(QPainter& p, const QRectF& r, const QString& text, const QColor& c, int flags, double size = 9,
           double spacing = 1) {
    shadowText(p, r, flags, text, spaced(artFont(size, true), spacing), c, withAlpha(art::EngraveDark, 220));
}

// The slot a level bar sits in, with its zone strip and scale ticks.
void barSlot(QPainter& p, double x, double y, bool ticksBelow, bool zoneAbove) {
    well(p, QRectF(x - 1, y - 1, meter::kBarLength + 2, 8), art::SlotBlack, 1);
    const int amber = meter::amberZoneStart();
    const int red = meter::redZoneStart();
    const double zy = zoneAbove ? y - 4 : y + 8;
    p.fillRect(QRectF(x, zy, amber - 1, 1), withAlpha(art::LitGreen, 120));
    p.fillRect(QRectF(x + amber, zy, red - amber - 1, 1), withAlpha(art::LitAmber, 140));
    p.fillRect(QRectF(x + red, zy, meter::kBarLength - red, 1), withAlpha(art::LitRed, 170));
    if (!ticksBelow) return;
    for (int v = 0; v <= 63; v += 7) {
        const double tx = x + meter::barEnd(v) - 1;
        const bool major = v % 21 == 0;
        const QColor c = tx - x >= red ? art::LitRed : art::SilverMid;
        p.fillRect(QRectF(tx, y + 8, 1, major ? 4 : 2), withAlpha(c, major ? 200 : 140));
    }
}

// The slots of a group of gain-reduction columns, with a scale on the left and
// faint grid lines across the group.
void columnGroup(QPainter& p, const int* xs, int count, double y) {
    const double left = xs[0] - 9;
    const double right = xs[count - 1] + 6 + 4;
    for (int v = 63; v >= 0; v -= 7) {
        const double ty = y + meter::columnEnd(v) - 1;
        const bool major = (63 - v) % 21 == 0;
        p.fillRect(QRectF(left, ty, major ? 5 : 3, 1), withAlpha(art::SilverMid, major ? 210 : 140));
        p.fillRect(QRectF(left + 6, ty, right - left - 6, 1), withAlpha(art::EngraveLight, 18));
    }
    for (int i = 0; i < count; ++i) well(p, QRectF(xs[i] - 1, y - 1, 8, meter::kColumnLength + 2), art::SlotBlack, 1);
}

void drawMeterBackground(QPainter& p) {
    fillBrushedPanel(p, kPane, 177, art::PanelTop, art::PanelBottom);
    vignette(p, kPane);

    // Input: the source indicator sits at 9,11; bars at 79,11 and 79,24.
    well(p, QRectF(8, 10, 40, 11), art::SlotBlack, 1);
    label(p, QRectF(8, 22, 60, 11), QStringLiteral("INPUT"), kTitle, Qt::AlignLeft | Qt::AlignVCenter);
    label(p, QRectF(66, 9, 10, 10), QStringLiteral("L"), kLabel, Qt::AlignCenter);
    label(p, QRectF(66, 22, 10, 10), QStringLiteral("R"), kLabel, Qt::AlignCenter);
    barSlot(p, 79, 11, true, true);
    barSlot(p, 79, 24, false, false);

    engraveH(p, 6, 314, 42, 190);

    // Output: bars at 79,55 and 79,68.
    label(p, QRectF(8, 53, 60, 11), QStringLiteral("OUTPUT"), kTitle, Qt::AlignLeft | Qt::AlignVCenter);
    label(p, QRectF(66, 53, 10, 10), QStringLiteral("L"), kLabel, Qt::AlignCenter);
    label(p, QRectF(66, 66, 10, 10), QStringLiteral("R"), kLabel, Qt::AlignCenter);
    barSlot(p, 79, 55, true, true);
    barSlot(p, 79, 68, false, false);

    engraveH(p, 6, 314, 86, 190);

    // Gain reduction: AGC columns at x 37, 60, 83; limiter bands at 147 to 243; one more at 299.
    const int agc[] = {37, 60, 83};
    const int lim[] = {147, 171, 195, 219, 243};
    const int extra[] = {299};
    const double y = 109;
    columnGroup(p, agc, 3, y);
    columnGroup(p, lim, 5, y);
    columnGroup(p, extra, 1, y);
    label(p, QRectF(20, 93, 86, 12), QStringLiteral("AGC"), kTitle, Qt::AlignCenter, 9, 2);
    label(p, QRectF(130, 93, 136, 12), QStringLiteral("LIMITERS"), kTitle, Qt::AlignCenter, 9, 2);
    label(p, QRectF(282, 93, 36, 12), QStringLiteral("CLIP"), kTitle, Qt::AlignCenter, 9, 1);
    engraveV(p, 118, 96, 218, 150);
    engraveV(p, 274, 96, 218, 150);
    const char* agcNames[] = {"WB", "LO", "HI"};
    for (int i = 0; i < 3; ++i)
        label(p, QRectF(agc[i] - 9, 212, 24, 10), QString::fromLatin1(agcNames[i]), kLabel, Qt::AlignCenter, 8, 0.5);
    const char* limNames[] = {"SL", "L", "M", "H", "SH"};
    for (int i = 0; i < 5; ++i)
        label(p, QRectF(lim[i] - 9, 212, 24, 10), QString::fromLatin1(limNames[i]), kLabel, Qt::AlignCenter, 8, 0.5);

    // The status line (drawn by the status bar from row 226) sits in a darker band.
    const QRectF band(0, 224, 320, 16);
    fillVertical(p, band, withAlpha(art::PanelDeep, 200), withAlpha(art::SlotBlack, 230));
    p.fillRect(QRectF(0, 224, 320, 1), withAlpha(art::SilverMid, 80));
    p.fillRect(QRectF(0, 223, 320, 1), withAlpha(art::EngraveDark, 200));

    paneEdge(p, kPane);
}

} // namespace

bool paintBackground(int id, QPainter& p) {
    switch (id) {
    case res::kPanelBackground: drawPanelBackground(p); return true;
    case res::kPageBackground: drawPageBackground(p); return true;
    case res::kMeterBackground: drawMeterBackground(p); return true;
    default: return false;
    }
}

} // namespace tarvo::artgen
