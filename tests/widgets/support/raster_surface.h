#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace tarvo::test {

// A pane of 320 x 240 plain pixels for probing what widgets draw. Lines
// are one pixel wide plus (width - 1) pixels to the right and below; text
// is not rasterised but logged, and measured as 6 pixels per character and
// 13 per line. Bitmaps are solid blocks registered by id.
class RasterSurface : public platform::Surface {
public:
    static constexpr platform::Colour Unpainted{255, 0, 255};

    struct TextCall {
        std::string text;
        platform::Rect rect;
        unsigned format;
        platform::Colour colour;
    };

    explicit RasterSurface(int width = 320, int height = 240);

    // A solid bitmap of this size and colour under id.
    void addBitmap(int id, int width, int height, platform::Colour colour);
    // The bitmaps every widget class uses, in distinct colours (see the .cpp).
    void addStandardBitmaps();

    platform::Colour pixel(int x, int y) const;
    // Number of pixels of colour c in r.
    int count(const platform::Rect& r, platform::Colour c) const;
    void clear(platform::Colour c = Unpainted);

    const std::vector<TextCall>& texts() const { return texts_; }
    // The last text drawn with this content, or null.
    const TextCall* findText(const std::string& text) const;
    void clearTexts() { texts_.clear(); }
    // Ids of bitmaps drawn since the last clearTexts/clearLog, in order.
    const std::vector<int>& bitmapsDrawn() const { return bitmapsDrawn_; }
    void clearLog() {
        texts_.clear();
        bitmapsDrawn_.clear();
    }

    platform::Size size() const override { return {width_, height_}; }
    void fillRect(const platform::Rect& r, platform::Colour fill) override;
    void outlineRect(const platform::Rect& r, platform::Colour pen, int penWidth) override;
    void drawPolyline(std::span<const platform::Point> points, platform::Colour pen, int penWidth) override;
    void setFont(const platform::FontSpec& font) override { font_ = font; }
    void drawText(std::string_view text, const platform::Rect& r, unsigned format, platform::Colour colour) override;
    platform::Size measureText(std::string_view text, unsigned format, int wrapWidth) override;
    platform::Size bitmapSize(int id) override;
    void drawBitmap(int id, int x, int y) override;
    void drawBitmapPart(int id, const platform::Rect& source, int x, int y) override;
    void setClip(const platform::Rect& r) override { clip_ = r; }
    void clearClip() override { clip_ = {0, 0, width_, height_}; }
    platform::Surface& workSurface() override;
    void copyFrom(platform::Surface& from, const platform::Rect& source, int x, int y) override;

private:
    struct Bitmap {
        platform::Size size;
        platform::Colour colour;
    };
    void plot(int x, int y, platform::Colour c);

    int width_;
    int height_;
    std::vector<platform::Colour> pixels_;
    platform::Rect clip_;
    platform::FontSpec font_;
    std::map<int, Bitmap> bitmaps_;
    std::vector<TextCall> texts_;
    std::vector<int> bitmapsDrawn_;
    std::unique_ptr<RasterSurface> work_;
    RasterSurface* owner_ = nullptr; // set on a work surface: shares the bitmaps
};

// Colours of the standard bitmaps.
namespace bitmap_colour {
inline constexpr platform::Colour MeterBackground{40, 40, 40}; // 181, 183
inline constexpr platform::Colour MeterBar{250, 180, 10};      // 180, 182, 185
inline constexpr platform::Colour NormalDot{0, 200, 0};        // 184
inline constexpr platform::Colour OverDot{220, 0, 0};          // 179
inline constexpr platform::Colour KnobFace{90, 90, 110};       // 199, 4105
inline constexpr platform::Colour Track{70, 70, 70};           // 4194
inline constexpr platform::Colour Handle{200, 200, 200};       // 4191 to 4193
inline constexpr platform::Colour Background{10, 20, 60};      // 5000, 176, 177
inline constexpr platform::Colour Other{120, 60, 30};          // every other id
} // namespace bitmap_colour

} // namespace tarvo::test
