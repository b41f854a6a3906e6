#include "platform/qt/qt_surface.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>

#include "platform/qt/qt_banded_paint.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_pixel_copy.h"
#include "platform/qt/qt_text.h"
#include "resources/bitmap_ids.h"
#include "resources/bitmap_resources.h"

namespace tarvo::platform {

namespace {

QColor toQt(Colour c) { return QColor(c.r, c.g, c.b); }

QRect toQt(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

int qtFlags(unsigned format) {
    int flags = 0;
    if (format & TextCentre)
        flags |= Qt::AlignHCenter;
    else if (format & TextRight)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & TextVCentre)
        flags |= Qt::AlignVCenter;
    else if (format & TextBottom)
        flags |= Qt::AlignBottom;
    else
        flags |= Qt::AlignTop;
    if (format & TextSingleLine)
        flags |= Qt::TextSingleLine;
    else if (format & TextWordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// Line breaks as Qt reads them: "\r\n" and a lone "\r" become "\n".
QString textFor(std::string_view bytes) {
    QString text = fromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QImage makeImage(int width, int height, qreal ratio) {
    QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    return image;
}

constexpr QColor kPlaceholderFill{96, 0, 96};
constexpr QColor kPlaceholderMark{255, 64, 255};
// A text drawn to fit is condensed no further than this (per cent of its
// natural width); below it the glyphs stop being readable.
constexpr int kNarrowestStretch = 50;

} // namespace

namespace {

bool isOpaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

} // namespace

// The bitmaps of one ratio, shared by a pane and its work surface.
struct QtSurface::Bitmaps {
    struct Bitmap {
        QImage image;        // null when the program lacks it
        bool opaque = false; // no pixel lets the background through
    };
    qreal ratio;
    std::map<int, Bitmap> images;

    const Bitmap& get(int id) {
        auto it = images.find(id);
        if (it == images.end()) {
            // Kept in the panes' own format, so that drawing needs no conversion
            // (a conversion per draw of a 320 x 240 background goes to Qt's thread pool).
            Bitmap bitmap{res::loadBitmap(id, ratio >= 1.5 ? 2.0 : 1.0)};
            if (!bitmap.image.isNull()) {
                bitmap.image.convertTo(QImage::Format_ARGB32_Premultiplied);
                bitmap.opaque = isOpaque(bitmap.image);
            }
            it = images.emplace(id, std::move(bitmap)).first;
        }
        return it->second;
    }
};

QtSurface::QtSurface(int width, int height, qreal devicePixelRatio)
    : QtSurface(width, height, devicePixelRatio, std::make_shared<Bitmaps>(Bitmaps{devicePixelRatio, {}})) {}

QtSurface::QtSurface(int width, int height, qreal ratio, std::shared_ptr<Bitmaps> bitmaps)
    : width_(width), height_(height), ratio_(ratio > 0 ? ratio : 1.0), image_(makeImage(width, height, ratio_)),
      font_(qtFontFor(fontSpec_)), clip_{0, 0, width, height}, bitmaps_(std::move(bitmaps)) {
    changed_.setWhole(width, height);
}

QtSurface::~QtSurface() { endPainting(); }

const QImage& QtSurface::image() {
    endPainting();
    return image_;
}

void QtSurface::setDevicePixelRatio(qreal ratio) {
    endPainting();
    ratio_ = ratio > 0 ? ratio : 1.0;
    image_ = makeImage(width_, height_, ratio_);
    changed_.setWhole(width_, height_);
    if (!isWork_) {
        bitmaps_ = std::make_shared<Bitmaps>(Bitmaps{ratio_, {}});
        work_.reset();
    }
}

QRegion QtSurface::takeChanged() { return changed_.take(); }

std::vector<QRect> QtSurface::takeChangedBoxes() { return changed_.takeBoxes(); }

void QtSurface::noteChange(const QRect& box) {
    if (isWork_) return; // a work surface is never shown: nobody takes its changes
    QRect area = box.intersected(QRect(0, 0, width_, height_));
    if (clipped_) area = area.intersected(toQt(clip_));
    changed_.add(area);
}

QPainter& QtSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_->setFont(font_);
        painterClipStale_ = clipped_;
    }
    if (painterClipStale_) {
        // A clip reaches the painter only when it paints: meters set and
        // clear one around drawings that mostly need no painter at all.
        if (clipped_)
            painter_->setClipRect(toQt(clip_));
        else
            painter_->setClipping(false);
        painterClipStale_ = false;
    }
    return *painter_;
}

void QtSurface::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void QtSurface::fillRect(const Rect& r, Colour fill) {
    if (r.isEmpty()) return;
    noteChange(toQt(r));
    fillInBands(painter(), toQt(r), toQt(fill), ratio_);
}

void QtSurface::outlineRect(const Rect& r, Colour pen, int penWidth) {
    if (r.isEmpty() || penWidth <= 0) return;
    const int w = std::min({penWidth, r.width(), r.height()});
    const QColor c = toQt(pen);
    noteChange(toQt(r));
    QPainter& p = painter();
    p.fillRect(QRect(r.left, r.top, r.width(), w), c);
    p.fillRect(QRect(r.left, r.bottom - w, r.width(), w), c);
    p.fillRect(QRect(r.left, r.top, w, r.height()), c);
    p.fillRect(QRect(r.right - w, r.top, w, r.height()), c);
}

void QtSurface::drawPolyline(std::span<const Point> points, Colour pen, int penWidth) {
    if (points.size() < 2) return;
    const int w = std::max(1, penWidth);
    // Pixel (x, y) is the square from (x, y) to (x + 1, y + 1); a pen of
    // width w covers x to x + w - 1 across the line, as the work of the
    // unit's screen does.
    const qreal offset = w / 2.0;
    QPolygonF line;
    for (const Point& pt : points) line << QPointF(pt.x + offset, pt.y + offset);
    // The pen reaches w pixels beyond the points at most (square caps, mitred joins).
    noteChange(line.boundingRect().toAlignedRect().adjusted(-w, -w, w, w));
    QPainter& p = painter();
    p.setPen(QPen(toQt(pen), w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

void QtSurface::setFont(const FontSpec& font) {
    if (font.face == fontSpec_.face && font.height == fontSpec_.height && font.weight == fontSpec_.weight &&
        font.width == fontSpec_.width)
        return;
    fontSpec_ = font;
    font_ = qtFontFor(font);
    if (painter_) painter_->setFont(font_);
}

void QtSurface::drawText(std::string_view text, const Rect& r, unsigned format, Colour colour) {
    if (text.empty()) return;
    QPainter& p = painter();
    const bool clip = !(format & TextNoClip);
    // Unclipped text may spill anywhere outside its box.
    noteChange(clip ? toQt(r) : QRect(0, 0, width_, height_));
    if (clip) {
        p.save();
        const QRect box = toQt(r);
        p.setClipRect(clipped_ ? box.intersected(toQt(clip_)) : box);
    }
    p.setPen(toQt(colour));
    const QString line = textFor(text);
    const bool fitted = (format & TextFitWidth) && fitToWidth(p, line, r.width());
    p.drawText(toQt(r), qtFlags(format), line);
    if (fitted) p.setFont(font_);
    if (clip) p.restore();
}

bool QtSurface::fitToWidth(QPainter& p, const QString& line, int width) {
    const int natural = QFontMetrics(font_, &image_).horizontalAdvance(line);
    if (natural <= width || natural <= 0) return false;
    QFont condensed = font_;
    // Hinted advances do not shrink in proportion: step down until it fits.
    for (int stretch = width * 100 / natural; stretch >= kNarrowestStretch; --stretch) {
        condensed.setStretch(stretch);
        if (QFontMetrics(condensed, &image_).horizontalAdvance(line) <= width) break;
    }
    p.setFont(condensed);
    return true;
}

Size QtSurface::measureText(std::string_view text, unsigned format, int wrapWidth) {
    const QFontMetrics metrics(font_, &image_);
    const QString s = textFor(text);
    if (s.isEmpty()) return {0, metrics.height()};
    const int width = (format & TextWordWrap) && wrapWidth > 0 ? wrapWidth : 100000;
    const QRect box = metrics.boundingRect(QRect(0, 0, width, 100000), qtFlags(format) & ~Qt::AlignVertical_Mask, s);
    return {box.width(), box.height()};
}

Size QtSurface::bitmapSize(int id) {
    const QImage& image = bitmaps_->get(id).image;
    if (!image.isNull()) {
        const QSizeF logical = image.deviceIndependentSize();
        return {qRound(logical.width()), qRound(logical.height())};
    }
    if (const res::BitmapInfo* info = res::findBitmap(id)) return {info->width, info->height};
    return {};
}

void QtSurface::drawPlaceholder(const QRect& box) {
    if (box.isEmpty()) return;
    noteChange(box);
    QPainter& p = painter();
    p.fillRect(box, kPlaceholderFill);
    p.fillRect(QRect(box.left(), box.top(), box.width(), 1), kPlaceholderMark);
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), kPlaceholderMark);
    p.fillRect(QRect(box.left(), box.top(), 1, box.height()), kPlaceholderMark);
    p.fillRect(QRect(box.right(), box.top(), 1, box.height()), kPlaceholderMark);
}

void QtSurface::drawBitmap(int id, int x, int y) {
    const Size s = bitmapSize(id);
    drawBitmapPart(id, {0, 0, s.width, s.height}, x, y);
}

void QtSurface::drawBitmapPart(int id, const Rect& source, int x, int y) {
    if (source.isEmpty()) return;
    const Bitmaps::Bitmap& bitmap = bitmaps_->get(id);
    const QImage& image = bitmap.image;
    const QRect target(x, y, source.width(), source.height());
    if (image.isNull()) {
        drawPlaceholder(target);
        return;
    }
    if (copyPixels(image, toQt(source), target.topLeft(), bitmap.opaque ? PixelBlend::Copy : PixelBlend::SourceOver))
        return;
    const qreal scale = image.devicePixelRatio();
    const QRectF from(source.left * scale, source.top * scale, source.width() * scale, source.height() * scale);
    noteChange(target);
    drawImageInBands(painter(), QRectF(target), image, from, ratio_);
}

bool QtSurface::copyPixels(const QImage& from, const QRect& source, QPoint to, PixelBlend blend) {
    // Only whole device pixels, 1:1, between images of one format.
    const int r = qRound(ratio_);
    if (from.format() != image_.format() || r < 1 || !qFuzzyCompare(ratio_, qreal(r)) ||
        !qFuzzyCompare(from.devicePixelRatio(), ratio_))
        return false;
    if (!QRect(0, 0, from.width() / r, from.height() / r).contains(source)) return false;
    QRect target(to, source.size());
    target &= QRect(0, 0, width_, height_);
    if (clipped_) target &= toQt(clip_);
    if (target.isEmpty()) return true;
    const QPoint start = source.topLeft() + (target.topLeft() - to);
    // Writing makes a shared image a copy of its own, which the open
    // painter would not see: it starts again on the new copy.
    if (!image_.isDetached()) endPainting();
    // A pane compares before it writes, so that only the rows that really
    // change are repainted on the screen; a work surface is never shown.
    const ChangedRows rows =
        blitPixels(from, start * r, image_, QRect(target.topLeft() * r, target.size() * r), blend, !isWork_);
    if (rows.any())
        noteChange(QRect(target.x(), target.y() + rows.first / r, target.width(), rows.last / r - rows.first / r + 1));
    return true;
}

bool QtSurface::drawsPartsExactly() const { return ratio_ >= 1 && qFuzzyCompare(ratio_, qreal(qRound(ratio_))); }

void QtSurface::setClip(const Rect& r) {
    clipped_ = true;
    clip_ = r;
    painterClipStale_ = painter_ != nullptr;
}

void QtSurface::clearClip() {
    clipped_ = false;
    clip_ = {0, 0, width_, height_};
    painterClipStale_ = painter_ != nullptr;
}

Surface& QtSurface::workSurface() {
    if (isWork_) return *this;
    if (!work_) {
        work_.reset(new QtSurface(width_, height_, ratio_, bitmaps_));
        work_->isWork_ = true;
    }
    return *work_;
}

void QtSurface::copyFrom(Surface& from, const Rect& source, int x, int y) {
    auto* other = dynamic_cast<QtSurface*>(&from);
    if (!other || other == this || source.isEmpty()) return;
    // The raster painter writes straight into the image, so the source can
    // be read while its own painter stays open; ending and re-opening it for
    // every composition would cost more than the copy itself.
    const QImage& image = other->image_;
    const qreal scale = image.devicePixelRatio();
    const QRectF fromRect(source.left * scale, source.top * scale, source.width() * scale, source.height() * scale);
    if (copyPixels(other->image_, toQt(source), QPoint(x, y), PixelBlend::Copy)) return;
    noteChange(QRect(x, y, source.width(), source.height()));
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    drawImageInBands(p, QRectF(x, y, source.width(), source.height()), image, fromRect, ratio_);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace tarvo::platform
