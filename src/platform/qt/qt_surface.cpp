#include "platform/qt/qt_surface.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPen>
#include <QPolygon>

#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"
#include "resources/bitmap_ids.h"
#include "resources/bitmap_resources.h"

namespace tarvo::platform {

namespace {

QColor toQt(Colour c) { return QColor(c.r, c.g, c.b); }

QRect toQt(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

int qtFlags(unsigned format) {
    int flags = 0;
    if (format & TextCentre) flags |= Qt::AlignHCenter;
    else if (format & TextRight) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (format & TextVCentre) flags |= Qt::AlignVCenter;
    else if (format & TextBottom) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (format & TextSingleLine) flags |= Qt::TextSingleLine;
    else if (format & TextWordWrap) flags |= Qt::TextWordWrap;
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

} // namespace

// The bitmaps of one ratio, shared by a pane and its work surface.
struct QtSurface::Bitmaps {
    qreal ratio;
    std::map<int, QImage> images;

    // The image of id, or a null image when the program lacks it.
    const QImage& get(int id) {
        auto it = images.find(id);
        if (it == images.end()) {
            // Kept in the panes' own format, so that drawing needs no conversion
            // (a conversion per draw of a 320 x 240 background goes to Qt's thread pool).
            QImage image = res::loadBitmap(id, ratio >= 1.5 ? 2.0 : 1.0);
            if (!image.isNull()) image.convertTo(QImage::Format_ARGB32_Premultiplied);
            it = images.emplace(id, std::move(image)).first;
        }
        return it->second;
    }
};

QtSurface::QtSurface(int width, int height, qreal devicePixelRatio)
    : QtSurface(width, height, devicePixelRatio, std::make_shared<Bitmaps>(Bitmaps{devicePixelRatio, {}})) {}

QtSurface::QtSurface(int width, int height, qreal ratio, std::shared_ptr<Bitmaps> bitmaps)
    : width_(width), height_(height), ratio_(ratio > 0 ? ratio : 1.0), image_(makeImage(width, height, ratio_)),
      font_(qtFontFor(fontSpec_)), clip_{0, 0, width, height}, bitmaps_(std::move(bitmaps)) {}

QtSurface::~QtSurface() { endPainting(); }

const QImage& QtSurface::image() {
    endPainting();
    return image_;
}

void QtSurface::setDevicePixelRatio(qreal ratio) {
    endPainting();
    ratio_ = ratio > 0 ? ratio : 1.0;
    image_ = makeImage(width_, height_, ratio_);
    if (!isWork_) {
        bitmaps_ = std::make_shared<Bitmaps>(Bitmaps{ratio_, {}});
        work_.reset();
    }
}

QPainter& QtSurface::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter_->setFont(font_);
        if (clipped_) painter_->setClipRect(toQt(clip_));
    }
    return *painter_;
}

void QtSurface::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

namespace {

// Qt's raster engine hands a blit or fill of 96 device rows or more to its
// own thread pool; for panes this small the hand-off costs more than the
// work. Tall areas therefore go in bands of fewer rows.
constexpr qreal kBandRows = 64;

void drawImageInBands(QPainter& p, const QRectF& target, const QImage& image, const QRectF& from) {
    const qreal scale = from.height() > 0 ? target.height() / from.height() : 1;
    for (qreal top = 0; top < from.height(); top += kBandRows) {
        const qreal rows = std::min(kBandRows, from.height() - top);
        p.drawImage(QRectF(target.left(), target.top() + top * scale, target.width(), rows * scale), image,
                    QRectF(from.left(), from.top() + top, from.width(), rows));
    }
}

void fillInBands(QPainter& p, const QRect& area, const QColor& colour, qreal ratio) {
    const int band = std::max(1, static_cast<int>(kBandRows / ratio));
    for (int top = area.top(); top <= area.bottom(); top += band)
        p.fillRect(QRect(area.left(), top, area.width(), std::min(band, area.bottom() + 1 - top)), colour);
}

} // namespace

void QtSurface::fillRect(const Rect& r, Colour fill) {
    if (r.isEmpty()) return;
    fillInBands(painter(), toQt(r), toQt(fill), ratio_);
}

void QtSurface::outlineRect(const Rect& r, Colour pen, int penWidth) {
    if (r.isEmpty() || penWidth <= 0) return;
    const int w = std::min({penWidth, r.width(), r.height()});
    const QColor c = toQt(pen);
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
    if (clip) {
        p.save();
        const QRect box = toQt(r);
        p.setClipRect(clipped_ ? box.intersected(toQt(clip_)) : box);
    }
    p.setPen(toQt(colour));
    p.drawText(toQt(r), qtFlags(format), textFor(text));
    if (clip) p.restore();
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
    const QImage& image = bitmaps_->get(id);
    if (!image.isNull()) {
        const QSizeF logical = image.deviceIndependentSize();
        return {qRound(logical.width()), qRound(logical.height())};
    }
    if (const res::BitmapInfo* info = res::findBitmap(id)) return {info->width, info->height};
    return {};
}

void QtSurface::drawPlaceholder(const QRect& box) {
    if (box.isEmpty()) return;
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
    const QImage& image = bitmaps_->get(id);
    const QRect target(x, y, source.width(), source.height());
    if (image.isNull()) {
        drawPlaceholder(target);
        return;
    }
    const qreal scale = image.devicePixelRatio();
    const QRectF from(source.left * scale, source.top * scale, source.width() * scale, source.height() * scale);
    drawImageInBands(painter(), QRectF(target), image, from);
}

void QtSurface::setClip(const Rect& r) {
    clipped_ = true;
    clip_ = r;
    if (painter_) painter_->setClipRect(toQt(r));
}

void QtSurface::clearClip() {
    clipped_ = false;
    clip_ = {0, 0, width_, height_};
    if (painter_) painter_->setClipping(false);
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
    QPainter& p = painter();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    drawImageInBands(p, QRectF(x, y, source.width(), source.height()), image, fromRect);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

} // namespace tarvo::platform
