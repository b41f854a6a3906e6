#pragma once
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <map>
#include <memory>

#include "platform/qt/qt_changed_area.h"
#include "platform/qt/qt_pixel_copy.h"
#include "platform/surface.h"

namespace tarvo::platform {

// A Surface painted with QPainter into a QImage of width x height pane
// pixels. With a device pixel ratio above 1 the image holds that many
// device pixels per pane pixel and everything is drawn in pane
// coordinates at that finer resolution, so panes stay crisp when scaled.
// Bitmaps come from the embedded resources (":/bitmaps/<id>.png", the
// "@2x" image from a ratio of 1.5); a bitmap the program lacks is drawn as
// a marked placeholder of its expected size.
class QtSurface : public Surface {
public:
    explicit QtSurface(int width = 320, int height = 240, qreal devicePixelRatio = 1.0);
    ~QtSurface() override;

    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    // The image, with all drawing so far in it.
    const QImage& image();
    qreal devicePixelRatio() const { return ratio_; }
    // Starts again at another ratio; the content is cleared to black.
    void setDevicePixelRatio(qreal ratio);
    // The pane pixels drawn since the last call (the whole surface after a
    // new ratio), so that a view repaints only those; emptied by the call.
    // A work surface keeps none.
    QRegion takeChanged();
    // The same pixels as takeChanged, as rectangles that may overlap.
    std::vector<QRect> takeChangedBoxes();

    Size size() const override { return {width_, height_}; }
    void fillRect(const Rect& r, Colour fill) override;
    void outlineRect(const Rect& r, Colour pen, int penWidth) override;
    void drawPolyline(std::span<const Point> points, Colour pen, int penWidth) override;
    void setFont(const FontSpec& font) override;
    void drawText(std::string_view text, const Rect& r, unsigned format, Colour colour) override;
    Size measureText(std::string_view text, unsigned format, int wrapWidth) override;
    Size bitmapSize(int id) override;
    void drawBitmap(int id, int x, int y) override;
    void drawBitmapPart(int id, const Rect& source, int x, int y) override;
    // At a whole pixel ratio every pane pixel is whole device pixels.
    bool drawsPartsExactly() const override;
    void setClip(const Rect& r) override;
    void clearClip() override;
    Surface& workSurface() override;
    void copyFrom(Surface& from, const Rect& source, int x, int y) override;

private:
    struct Bitmaps;
    QtSurface(int width, int height, qreal ratio, std::shared_ptr<Bitmaps> bitmaps);

    QPainter& painter();
    void endPainting();
    void drawPlaceholder(const QRect& box);
    // Sets a condensed copy of the font on p when line is wider than width; false when it fits as it is.
    bool fitToWidth(QPainter& p, const QString& line, int width);
    // Draws the pane pixels source of from (an image of this surface's
    // format and ratio) at `to`, within the clip, without a painter; false
    // (nothing done) when it cannot be done with whole device pixels.
    bool copyPixels(const QImage& from, const QRect& source, QPoint to, PixelBlend blend);
    // Notes that pane pixels of box (limited by the clip) may have changed.
    void noteChange(const QRect& box);

    int width_;
    int height_;
    qreal ratio_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
    FontSpec fontSpec_;
    QFont font_;
    bool clipped_ = false;
    bool painterClipStale_ = false; // the open painter's clip is not clip_ yet
    Rect clip_;
    std::shared_ptr<Bitmaps> bitmaps_;
    std::unique_ptr<QtSurface> work_;
    bool isWork_ = false;
    ChangedArea changed_;
};

} // namespace tarvo::platform
