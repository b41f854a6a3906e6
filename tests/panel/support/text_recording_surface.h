/*
 * Forwards drawing calls to an inner surface and appends each non-empty text to a log owned by the
 * caller. A log entry combines the arguments of drawText with the font last given to setFont on
 * the same wrapper. Texts drawn on a separate work surface reach the same log through a second
 * wrapper, which workSurface hands out and copyFrom unwraps again.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/surface.h"

namespace tarvo::testing {

// One text as a widget asked for it.
struct DrawnText {
    std::string text;
    platform::Rect box;
    unsigned format = 0;
    platform::FontSpec font;
};

// A surface that draws on another one and notes every text drawn, on itself
// and on its work surface, so that a test can see where each caption went.
class TextRecordingSurface final : public platform::Surface {
public:
    TextRecordingSurface(platform::Surface& inner, std::vector<DrawnText>& log) : inner_(inner), log_(log) {}

    platform::Size size() const override { return inner_.size(); }
    void fillRect(const platform::Rect& r, platform::Colour fill) override { inner_.fillRect(r, fill); }
    void outlineRect(const platform::Rect& r, platform::Colour pen, int width) override {
        inner_.outlineRect(r, pen, width);
    }
    void drawPolyline(std::span<const platform::Point> points, platform::Colour pen, int width) override {
        inner_.drawPolyline(points, pen, width);
    }
    void setFont(const platform::FontSpec& font) override {
        font_ = font;
        inner_.setFont(font);
    }
    void drawText(std::string_view text, const platform::Rect& r, unsigned format, platform::Colour colour) override {
        // An empty text leaves no log entry but is still passed on. The box is logged as given, so
        // a text on the work surface keeps that surface's coordinates even after copyFrom moves
        // its pixels.
        if (!text.empty()) log_.push_back({std::string(text), r, format, font_});
        inner_.drawText(text, r, format, colour);
    }
    platform::Size measureText(std::string_view text, unsigned format, int wrapWidth) override {
        return inner_.measureText(text, format, wrapWidth);
    }
    platform::Size bitmapSize(int id) override { return inner_.bitmapSize(id); }
    void drawBitmap(int id, int x, int y) override { inner_.drawBitmap(id, x, y); }
    void drawBitmapPart(int id, const platform::Rect& source, int x, int y) override {
        inner_.drawBitmapPart(id, source, x, y);
    }
    void setClip(const platform::Rect& r) override { inner_.setClip(r); }
    void clearClip() override { inner_.clearClip(); }
    platform::Surface& workSurface() override {
        platform::Surface& work = inner_.workSurface();
        // An inner surface that is its own work surface must not get a second wrapper, which would
        // keep a font of its own.
        if (&work == &inner_) return *this;
        if (!work_) work_ = std::make_unique<TextRecordingSurface>(work, log_);
        return *work_;
    }
    void copyFrom(platform::Surface& from, const platform::Rect& source, int x, int y) override {
        // The inner surface should see the surface it handed out itself, not the wrapper around
        // it.
        auto* recorded = dynamic_cast<TextRecordingSurface*>(&from);
        inner_.copyFrom(recorded ? recorded->inner_ : from, source, x, y);
    }

private:
    // Both references are borrowed, so the surface and the log must outlive this object.
    platform::Surface& inner_;
    std::vector<DrawnText>& log_;
    platform::FontSpec font_ = platform::kWidgetFont;
    std::unique_ptr<TextRecordingSurface> work_;
};

} // namespace tarvo::testing
