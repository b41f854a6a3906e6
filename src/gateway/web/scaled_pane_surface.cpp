/*
 * Lets a pane be drawn once and appear at several scales: each drawing call is repeated on one
 * QtSurface per scale. Text and bitmaps are measured on a separate surface of ratio 1, so sizes do
 * not depend on which scales exist. The work surface is a second object of this class that owns no
 * scaled surfaces and only points at the work surfaces of its owner's, so its table must be
 * rebuilt whenever a scale comes or goes.
 */
#include "gateway/web/scaled_pane_surface.h"

namespace tarvo::gateway {

ScaledPaneSurface::ScaledPaneSurface(int width, int height) : ScaledPaneSurface(width, height, false) {}

ScaledPaneSurface::ScaledPaneSurface(int width, int height, bool work)
    : width_(width), height_(height), isWork_(work), measure_(width, height, 1.0) {}

ScaledPaneSurface::~ScaledPaneSurface() = default;

void ScaledPaneSurface::addScale(int scale) {
    // Adding a scale that exists changes nothing, so its surface keeps its pixels.
    if (isWork_ || scale < kMinScale || scale > kMaxScale || hasScale(scale)) return;
    auto surface = std::make_unique<platform::QtSurface>(width_, height_, static_cast<qreal>(scale));
    // The new surface missed the earlier calls, so it takes over the current font and clip.
    // Earlier drawing is not repeated; the pane has to be painted again to fill it.
    surface->setFont(font_);
    if (clipped_) surface->setClip(clip_);
    scaled_.emplace(scale, std::move(surface));
    rebuildWork();
}

void ScaledPaneSurface::removeScale(int scale) {
    // The work table still points into the erased surface until it is rebuilt, so no drawing may
    // come in between.
    if (scaled_.erase(scale) != 0) rebuildWork();
}

std::vector<int> ScaledPaneSurface::scales() const {
    std::vector<int> out;
    for (const auto& [scale, surface] : scaled_) out.push_back(scale);
    return out;
}

// The surface stays owned here, and the pointer is good only until its scale is removed.
platform::QtSurface* ScaledPaneSurface::at(int scale) const {
    auto it = scaled_.find(scale);
    return it == scaled_.end() ? nullptr : it->second.get();
}

std::map<int, platform::Surface*> ScaledPaneSurface::targets() const {
    if (isWork_) return workTargets_;
    std::map<int, platform::Surface*> out;
    for (const auto& [scale, surface] : scaled_) out.emplace(scale, surface.get());
    return out;
}

void ScaledPaneSurface::rebuildWork() {
    if (!work_) return; // made when first asked for
    work_->workTargets_.clear();
    for (const auto& [scale, surface] : scaled_) work_->workTargets_.emplace(scale, &surface->workSurface());
}

void ScaledPaneSurface::fillRect(const platform::Rect& r, platform::Colour fill) {
    each([&](platform::Surface& s) { s.fillRect(r, fill); });
}

void ScaledPaneSurface::outlineRect(const platform::Rect& r, platform::Colour pen, int penWidth) {
    each([&](platform::Surface& s) { s.outlineRect(r, pen, penWidth); });
}

void ScaledPaneSurface::drawPolyline(std::span<const platform::Point> points, platform::Colour pen, int penWidth) {
    each([&](platform::Surface& s) { s.drawPolyline(points, pen, penWidth); });
}

void ScaledPaneSurface::setFont(const platform::FontSpec& font) {
    // Kept even while there are no scales, for addScale() to hand on.
    font_ = font;
    measure_.setFont(font);
    each([&](platform::Surface& s) { s.setFont(font); });
}

void ScaledPaneSurface::drawText(std::string_view text, const platform::Rect& r, unsigned format,
                                 platform::Colour colour) {
    each([&](platform::Surface& s) { s.drawText(text, r, format, colour); });
}

platform::Size ScaledPaneSurface::measureText(std::string_view text, unsigned format, int wrapWidth) {
    return measure_.measureText(text, format, wrapWidth);
}

platform::Size ScaledPaneSurface::bitmapSize(int id) { return measure_.bitmapSize(id); }

void ScaledPaneSurface::drawBitmap(int id, int x, int y) {
    each([&](platform::Surface& s) { s.drawBitmap(id, x, y); });
}

void ScaledPaneSurface::drawBitmapPart(int id, const platform::Rect& source, int x, int y) {
    each([&](platform::Surface& s) { s.drawBitmapPart(id, source, x, y); });
}

void ScaledPaneSurface::setClip(const platform::Rect& r) {
    clipped_ = true;
    clip_ = r;
    each([&](platform::Surface& s) { s.setClip(r); });
}

void ScaledPaneSurface::clearClip() {
    // The old rectangle stays in clip_, but addScale() reads it only while clipped_ is set.
    clipped_ = false;
    each([&](platform::Surface& s) { s.clearClip(); });
}

platform::Surface& ScaledPaneSurface::workSurface() {
    // A work surface is its own work surface, so asking it again makes no further one.
    if (isWork_) return *this;
    if (!work_) {
        work_.reset(new ScaledPaneSurface(width_, height_, true));
        // Scales added before the first request are entered here, as rebuildWork() did nothing
        // while there was no work surface.
        rebuildWork();
    }
    return *work_;
}

// Copies scale by scale, so no pixels are resampled. A source of another class, or this surface
// itself, copies nothing.
void ScaledPaneSurface::copyFrom(platform::Surface& from, const platform::Rect& source, int x, int y) {
    auto* other = dynamic_cast<ScaledPaneSurface*>(&from);
    if (!other || other == this) return;
    const auto mine = targets();
    const auto theirs = other->targets();
    for (const auto& [scale, surface] : mine) {
        auto it = theirs.find(scale);
        // With scales 1 and 2 here and 2 and 3 there, only scale 2 is copied; scale 1 keeps its
        // pixels.
        if (it != theirs.end()) surface->copyFrom(*it->second, source, x, y);
    }
}

} // namespace tarvo::gateway
