/*
 * Implements a drawing surface in memory. Bitmaps are registered as a size and one flat colour,
 * and shapes and bitmaps end up as pixels through plot, which does the clipping. Texts are not
 * painted but logged with their rectangle, format and colour. A surface can create one work
 * surface, which has its own pixels but uses its owner's bitmap table and logs, so a test sees
 * what a widget drew off screen by asking the main surface.
 */
#include "widgets/support/raster_surface.h"

#include <algorithm>
#include <cstdlib>

#include "resources/bitmap_ids.h"

namespace tarvo::test {

using platform::Colour;
using platform::Point;
using platform::Rect;
using platform::Size;

// Pixels are stored row by row, so (x, y) is at y * width + x. The clip starts as the whole
// surface.
RasterSurface::RasterSurface(int width, int height)
    : width_(width), height_(height),
      pixels_(static_cast<std::size_t>(width * height), Unpainted), clip_{0, 0, width, height} {}

void RasterSurface::addBitmap(int id, int width, int height, Colour colour) {
    // Assigning through the index replaces an existing entry, which lets a test override a
    // standard bitmap.
    bitmaps_[id] = Bitmap{{width, height}, colour};
}

void RasterSurface::addStandardBitmaps() {
    namespace c = bitmap_colour;
    // Background and lit part of a meter share one size but differ in colour, so the boundary
    // between them can be measured.
    addBitmap(res::kBarBackground, 225, 6, c::MeterBackground);
    addBitmap(res::kBarInputLit, 225, 6, c::MeterBar);
    addBitmap(res::kBarOutputLit, 225, 6, c::MeterBar);
    addBitmap(res::kColumnBackground, 6, 101, c::MeterBackground);
    addBitmap(res::kColumnLit, 6, 101, c::MeterBar);
    addBitmap(res::kMarkerNormal, 6, 6, c::NormalDot);
    addBitmap(res::kMarkerWarning, 6, 6, c::OverDot);
    addBitmap(res::kKnobFace, 23, 23, c::KnobFace);
    addBitmap(res::kKnobFaceEngaged, 23, 23, c::KnobFace);
    for (int id : {res::kValueLabel, res::kValueLabelEngaged, res::kValueLabelDisabled})
        addBitmap(id, 59, 15, c::Other);
    addBitmap(res::kVolumeTrack, 120, 10, c::Track);
    for (int id : {res::kVolumeHandleEngaged, res::kVolumeHandleFocused, res::kVolumeHandleNormal})
        addBitmap(id, 20, 10, c::Handle);
    for (int id : {res::kPanelBackground, res::kPageBackground, res::kMeterBackground})
        addBitmap(id, 320, 240, c::Background);
    for (int id : {res::kButtonWideNormal, res::kButtonWideActive, res::kButtonWideDisabled})
        addBitmap(id, 100, 20, c::Other);
    for (int id : {res::kButtonMediumNormal, res::kButtonMediumActive, res::kButtonMediumDisabled})
        addBitmap(id, 65, 20, c::Other);
    for (int id : {res::kEntryCancelNormal, res::kEntryCancelActive, res::kEntryOkActive, res::kEntryOkNormal})
        addBitmap(id, 20, 19, c::Other);
}

Colour RasterSurface::pixel(int x, int y) const {
    // Reading outside the surface is allowed and gives Unpainted, so test rectangles may reach
    // over the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Unpainted;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

int RasterSurface::count(const Rect& r, Colour c) const {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (pixel(x, y) == c) ++n;
    return n;
}

// Fills the whole buffer, ignoring the clip.
void RasterSurface::clear(Colour c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// Returns the newest match or null. The pointer leads into the log's vector, so a later drawText
// can invalidate it.
const RasterSurface::TextCall* RasterSurface::findText(const std::string& text) const {
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it)
        if (it->text == text) return &*it;
    return nullptr;
}

void RasterSurface::plot(int x, int y, Colour c) {
    // The buffer limits are tested as well as the clip, so a clip larger than the surface cannot
    // cause a write outside the pixels.
    if (!clip_.contains(x, y) || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

void RasterSurface::fillRect(const Rect& r, Colour fill) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) plot(x, y, fill);
}

void RasterSurface::outlineRect(const Rect& r, Colour pen, int penWidth) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            // The border lies inside the rectangle: with a pen of 1 it covers the left column and
            // the column right - 1.
            const bool edge =
                x < r.left + penWidth || x >= r.right - penWidth || y < r.top + penWidth || y >= r.bottom - penWidth;
            if (edge) plot(x, y, pen);
        }
}

void RasterSurface::drawPolyline(std::span<const Point> points, Colour pen, int penWidth) {
    const int w = std::max(1, penWidth);
    // Writing the test as i + 1 < size keeps it correct for an empty span, where size - 1 would
    // wrap round. A single point draws nothing.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        int x0 = points[i].x, y0 = points[i].y;
        const int x1 = points[i + 1].x, y1 = points[i + 1].y;
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        // Bresenham's line: err tells which axis is due for a step, and both may step at once.
        // From (0, 0) to (3, 1) it starts at 3 - 1 = 2 and plots (0, 0), (1, 0), (2, 1) and (3,
        // 1).
        int err = dx + dy;
        for (;;) {
            // A wide pen is a square that grows right and down from the point, not centred on it.
            for (int oy = 0; oy < w; ++oy)
                for (int ox = 0; ox < w; ++ox) plot(x0 + ox, y0 + oy, pen);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
}

void RasterSurface::drawText(std::string_view text, const Rect& r, unsigned format, Colour colour) {
    // Work surfaces log to their owner, so findText on the main surface finds these texts too.
    RasterSurface* log = owner_ ? owner_ : this;
    log->texts_.push_back(TextCall{std::string(text), r, format, colour});
}

Size RasterSurface::measureText(std::string_view text, unsigned format, int wrapWidth) {
    constexpr int kCharWidth = 6, kLineHeight = 13;
    // Starts with one line, so an empty text measures 0 by 13. Carriage returns are dropped, and
    // so are line feeds in single-line format.
    std::vector<std::string> lines(1);
    for (char ch : text) {
        if (ch == '\r') continue;
        if (ch == '\n' && !(format & platform::TextSingleLine))
            lines.emplace_back();
        else if (ch != '\n')
            lines.back() += ch;
    }
    int widest = 0, count = 0;
    for (const std::string& line : lines) {
        int w = static_cast<int>(line.size()) * kCharWidth;
        int rows = 1;
        if ((format & platform::TextWordWrap) && wrapWidth > 0 && w > wrapWidth) {
            // Rounds up to whole rows without looking at word breaks. 17 characters are 102
            // pixels, and at a wrap width of 60 that gives (102 + 59) / 60 = 2 rows.
            rows = (w + wrapWidth - 1) / wrapWidth;
            w = wrapWidth;
        }
        widest = std::max(widest, w);
        count += rows;
    }
    return {widest, count * kLineHeight};
}

Size RasterSurface::bitmapSize(int id) {
    const auto& table = owner_ ? owner_->bitmaps_ : bitmaps_;
    const auto it = table.find(id);
    // An unknown id has a size of zero. It is no error.
    return it == table.end() ? Size{} : it->second.size;
}

void RasterSurface::drawBitmap(int id, int x, int y) {
    const Size s = bitmapSize(id);
    drawBitmapPart(id, {0, 0, s.width, s.height}, x, y);
}

void RasterSurface::drawBitmapPart(int id, const Rect& source, int x, int y) {
    RasterSurface* log = owner_ ? owner_ : this;
    // Logged before the lookup, so an id without a registered bitmap is recorded although it
    // paints nothing.
    log->bitmapsDrawn_.push_back(id);
    const auto& table = log->bitmaps_;
    const auto it = table.find(id);
    if (it == table.end()) return;
    // Cuts the part to the bitmap and then shifts the target by the same amount. A source starting
    // at -2 has its first painted column at x + 2.
    const Rect part = source.intersected({0, 0, it->second.size.width, it->second.size.height});
    fillRect({x + part.left - source.left, y + part.top - source.top, x + part.right - source.left,
              y + part.bottom - source.top},
             it->second.colour);
}

platform::Surface& RasterSurface::workSurface() {
    // A work surface returns itself, so they never nest.
    if (owner_) return *this;
    if (!work_) {
        // Created on first use with the owner's size and then kept, so its pixels last from one
        // call to the next. The back pointer requires that the owner stays at its address.
        work_ = std::make_unique<RasterSurface>(width_, height_);
        work_->owner_ = this;
    }
    return *work_;
}

void RasterSurface::copyFrom(platform::Surface& from, const Rect& source, int x, int y) {
    // The cast is unchecked: the source must be a RasterSurface.
    auto& raster = static_cast<RasterSurface&>(from);
    if (&raster == this) return;
    for (int sy = source.top; sy < source.bottom; ++sy)
        for (int sx = source.left; sx < source.right; ++sx) {
            // Source pixels outside the surface are skipped. Reading them would give Unpainted and
            // wipe what the target already holds.
            if (sx < 0 || sy < 0 || sx >= raster.width_ || sy >= raster.height_) continue;
            plot(x + sx - source.left, y + sy - source.top, raster.pixel(sx, sy));
        }
}

} // namespace tarvo::test
