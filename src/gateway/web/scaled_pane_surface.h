#pragma once
#include <QRegion>
#include <map>
#include <memory>
#include <vector>

#include "platform/qt/qt_surface.h"
#include "platform/surface.h"

namespace tarvo::gateway {

// The device scales a browser may ask for: 1, 2 or 3 device pixels a pane pixel.
inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 3;

// One pane (or block window) as the panel draws it, kept at every device
// scale some viewer watches: each drawing call goes to one QtSurface per
// scale, the same drawing the desktop does at that zoom. With no scale
// watched nothing is drawn; texts and bitmaps are still measured.
class ScaledPaneSurface final : public platform::Surface {
public:
    ScaledPaneSurface(int width, int height);
    ~ScaledPaneSurface() override;

    // Adds a scale (drawn from the next drawing on; the caller redraws the
    // whole pane) or removes one.
    void addScale(int scale);
    void removeScale(int scale);
    std::vector<int> scales() const;
    bool hasScale(int scale) const { return scaled_.count(scale) != 0; }
    // The surface of one scale, null when that scale is not kept.
    platform::QtSurface* at(int scale) const;

    platform::Size size() const override { return {width_, height_}; }
    void fillRect(const platform::Rect& r, platform::Colour fill) override;
    void outlineRect(const platform::Rect& r, platform::Colour pen, int penWidth) override;
    void drawPolyline(std::span<const platform::Point> points, platform::Colour pen, int penWidth) override;
    void setFont(const platform::FontSpec& font) override;
    void drawText(std::string_view text, const platform::Rect& r, unsigned format, platform::Colour colour) override;
    platform::Size measureText(std::string_view text, unsigned format, int wrapWidth) override;
    platform::Size bitmapSize(int id) override;
    void drawBitmap(int id, int x, int y) override;
    void drawBitmapPart(int id, const platform::Rect& source, int x, int y) override;
    void setClip(const platform::Rect& r) override;
    void clearClip() override;
    platform::Surface& workSurface() override;
    void copyFrom(platform::Surface& from, const platform::Rect& source, int x, int y) override;

private:
    // A work surface: the work surfaces of this pane's scales.
    ScaledPaneSurface(int width, int height, bool work);
    template <typename F>
    void each(F&& f) {
        for (auto& [scale, surface] : targets()) f(*surface);
    }
    std::map<int, platform::Surface*> targets() const;
    void rebuildWork();

    int width_;
    int height_;
    bool isWork_ = false;
    // The pane's own surfaces (none in a work surface) ...
    std::map<int, std::unique_ptr<platform::QtSurface>> scaled_;
    // ... or, in a work surface, the scales' work surfaces.
    std::map<int, platform::Surface*> workTargets_;
    std::unique_ptr<ScaledPaneSurface> work_;
    // Measures texts and bitmaps; never drawn on.
    platform::QtSurface measure_;
    // Kept so that a scale added later starts with the same font and clip.
    platform::FontSpec font_;
    bool clipped_ = false;
    platform::Rect clip_;
};

} // namespace tarvo::gateway
