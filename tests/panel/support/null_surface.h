#pragma once
#include "platform/surface.h"

namespace tarvo::testing {

// A surface that draws nothing, for tests of the panel's logic. Texts
// measure 6 pixels a character and 13 a line (or textHeight when set);
// bitmaps are 20 x 10.
class NullSurface final : public platform::Surface {
public:
    platform::Size size() const override { return {320, 240}; }
    void fillRect(const platform::Rect&, platform::Colour) override {}
    void outlineRect(const platform::Rect&, platform::Colour, int) override {}
    void drawPolyline(std::span<const platform::Point>, platform::Colour, int) override {}
    void setFont(const platform::FontSpec&) override {}
    void drawText(std::string_view, const platform::Rect&, unsigned, platform::Colour) override {}
    platform::Size measureText(std::string_view text, unsigned, int) override {
        return {static_cast<int>(text.size()) * 6, textHeight > 0 ? textHeight : 13};
    }
    int textHeight = 0;
    platform::Size bitmapSize(int) override { return {20, 10}; }
    void drawBitmap(int, int, int) override {}
    void drawBitmapPart(int, const platform::Rect&, int, int) override {}
    void setClip(const platform::Rect&) override {}
    void clearClip() override {}
    platform::Surface& workSurface() override { return *this; }
    void copyFrom(platform::Surface&, const platform::Rect&, int, int) override {}
};

} // namespace tarvo::testing
