/*
 * Blends colours, sets up fonts and paints the gradients, brushed metal, bevels, engraved lines
 * and shadowed text that the bitmap painters are built from. The painter's transform is the shared
 * input: deviceScale() reads it, hairline() inverts it, and the texture, engraving and shadow
 * helpers size their strokes from that. The scale must therefore be set on the painter before any
 * of them is called.
 */
#include "paint_kit.h"

#include "palette.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tarvo::artgen {

// Reads the horizontal factor only, so it holds for a painter that is evenly scaled and perhaps
// translated, but not rotated.
double deviceScale(const QPainter& p) { return p.transform().m11(); }

double hairline(const QPainter& p) { return 1.0 / deviceScale(p); }

QFont artFont(double pixelSize, bool bold, bool narrow) {
    QFont f(narrow ? QStringLiteral("Liberation Sans Narrow") : QStringLiteral("Liberation Sans"));
    // Qt takes whole pixel sizes here, so 10.5 becomes 11; the painter's scale then enlarges the
    // text.
    f.setPixelSize(static_cast<int>(std::lround(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void fillBrushedPanel(QPainter& p, const QRectF& r, std::uint32_t seed, const QColor& top, const QColor& bottom) {
    fillVertical(p, r, top, bottom);
    const double h = hairline(p);
    Lcg rnd(seed);
    p.save();
    // Streaks can run up to 46 pixels past the right edge, so the clip is needed.
    p.setClipRect(r);
    // Fine engraving: alternating light and dark hairlines every 3 panel pixels.
    for (double y = r.top() + 1; y < r.bottom(); y += 3) {
        p.fillRect(QRectF(r.left(), y, r.width(), h), withAlpha(art::EngraveLight, 9));
        p.fillRect(QRectF(r.left(), y + 1, r.width(), h), withAlpha(art::EngraveDark, 14));
    }
    // Brushed streaks: short horizontal strokes of random length and brightness.
    const int streaks = static_cast<int>(r.width() * r.height() / 90);
    // The count comes from the area in panel pixels and each pass draws five numbers in a fixed
    // order, so both scales get the same streaks. Adding or reordering a draw changes the whole
    // texture for a given seed.
    for (int i = 0; i < streaks; ++i) {
        const double x = r.left() + rnd.unit() * r.width();
        // Snaps to whole device rows so the stroke stays sharp: at 2x, an offset of 10.3 becomes
        // 10.0.
        const double y = r.top() + std::floor(rnd.unit() * r.height() / h) * h;
        const double len = 6 + rnd.unit() * 40;
        const bool light = rnd.next() & 1;
        const int alpha = 6 + static_cast<int>(rnd.unit() * 10);
        p.fillRect(QRectF(x, y, len, h), withAlpha(light ? art::EngraveLight : art::EngraveDark, alpha));
    }
    p.restore();
}

void strokeInside(QPainter& p, const QRectF& r, const QColor& c, double w, double radius) {
    p.save();
    p.setPen(QPen(c, w));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the path moves in by half the width. The corner radius
    // shrinks equally to keep the outer curve at the requested radius.
    const QRectF in = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    if (radius > 0)
        p.drawRoundedRect(in, std::max(0.0, radius - w / 2), std::max(0.0, radius - w / 2));
    else
        p.drawRect(in);
    p.restore();
}

// The dark strips start w in, leaving the top-right and bottom-left corners light. Swapping the
// colours gives the sunken look.
void bevel(QPainter& p, const QRectF& r, const QColor& light, const QColor& dark, double w) {
    p.fillRect(QRectF(r.left(), r.top(), r.width(), w), light);
    p.fillRect(QRectF(r.left(), r.top(), w, r.height()), light);
    p.fillRect(QRectF(r.left() + w, r.bottom() - w, r.width() - w, w), dark);
    p.fillRect(QRectF(r.right() - w, r.top() + w, w, r.height() - w), dark);
}

void engraveH(QPainter& p, double x0, double x1, double y, int alpha) {
    const double h = hairline(p);
    // One panel pixel at 1x and 2x alike; the hairline wins only below scale 1.
    const double w = std::max(h, 1.0);
    p.fillRect(QRectF(x0, y, x1 - x0, w), withAlpha(art::EngraveDark, alpha));
    p.fillRect(QRectF(x0, y + w, x1 - x0, w), withAlpha(art::EngraveLight, alpha / 3));
}

void engraveV(QPainter& p, double x, double y0, double y1, int alpha) {
    const double h = hairline(p);
    const double w = std::max(h, 1.0);
    p.fillRect(QRectF(x, y0, w, y1 - y0), withAlpha(art::EngraveDark, alpha));
    p.fillRect(QRectF(x + w, y0, w, y1 - y0), withAlpha(art::EngraveLight, alpha / 3));
}

void shadowText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font, const QColor& fg,
                const QColor& shadow) {
    p.save();
    p.setFont(font);
    // The offset is one device pixel at 1x and one and a half at 2x, which is 0.75 panel pixels.
    const double d = hairline(p) * (deviceScale(p) > 1 ? 1.5 : 1.0);
    p.setPen(shadow);
    p.drawText(r.translated(d, d), flags, text);
    p.setPen(fg);
    p.drawText(r, flags, text);
    p.restore();
}

QFont spaced(QFont f, double spacing) {
    f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return f;
}

} // namespace tarvo::artgen
