#pragma once
// Drawing helpers shared by the bitmap families. Everything is drawn in panel
// pixels on a painter that is already scaled (1 for the 1x image, 2 for the 2x
// one), so one drawing gives both sizes; hairline() is one device pixel.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace tarvo::artgen {

// The value of pi every drawing's angles use (the bitmaps depend on it to the
// last bit).
inline constexpr double kPi = 3.14159265358979;

// Deterministic pseudo-random numbers, so every build draws the same texture.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    double unit() { return static_cast<double>(next() & 0xFFFF) / 65535.0; } // 0..1

private:
    std::uint32_t state_;
};

// The device scale of the painter (1 or 2) and one device pixel in panel pixels.
double deviceScale(const QPainter& p);
double hairline(const QPainter& p);

// Liberation Sans at a pixel size, full hinting for crisp small text.
QFont artFont(double pixelSize, bool bold, bool narrow = false);

QColor mix(const QColor& a, const QColor& b, double t);
QColor withAlpha(QColor c, int alpha);

// Vertical gradient fill of a rectangle.
void fillVertical(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);

// Brushed deep-blue metal: gradient, fine engraving lines and faint streaks.
void fillBrushedPanel(QPainter& p, const QRectF& r, std::uint32_t seed, const QColor& top, const QColor& bottom);

// A stroke of width w lying inside rectangle r (not centred on its edge).
void strokeInside(QPainter& p, const QRectF& r, const QColor& c, double w, double radius = 0);

// Raised (light top-left, dark bottom-right) or sunken bevel inside r, w wide.
void bevel(QPainter& p, const QRectF& r, const QColor& light, const QColor& dark, double w);

// A horizontal engraved line: a dark line with a light one below it.
void engraveH(QPainter& p, double x0, double x1, double y, int alpha = 160);
void engraveV(QPainter& p, double x, double y0, double y1, int alpha = 160);

// Text with a one-pixel dark shadow below-right, as if engraved and filled.
void shadowText(QPainter& p, const QRectF& r, int flags, const QString& text, const QFont& font, const QColor& fg,
                const QColor& shadow);

// Text spread with extra letter spacing (in panel pixels).
QFont spaced(QFont f, double spacing);

} // namespace tarvo::artgen
