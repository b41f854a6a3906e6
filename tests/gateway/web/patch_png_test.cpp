// A patch's PNG is the pane's pixels exactly, whether it went out with a
// palette or as RGB, and a palette is used only where it holds every colour.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <ostream>

#include "gateway/web/exact_palette.h"
#include "gateway/web/patch_png.h"
#include "gateway/web/support/frame_canvas.h"

namespace tarvo::gateway {
namespace {

// A pane image as the surfaces draw it: premultiplied and opaque.
QImage paneImage(int width, int height, const std::function<QRgb(int, int)>& colourAt) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colourAt(x, y));
    return image;
}

QRgb stripes(int x, int) { return (x / 4) % 2 ? qRgb(10, 20, 30) : qRgb(200, 210, 220); }
constexpr int kPaneSize = 128;

// A colour of its own for nearly every pixel.
QRgb everyPixelItsOwn(int x, int y) { return qRgb((x * 4) & 0xff, (y * 4) & 0xff, (x + y) & 0xff); }
// Exactly n colours, in runs along each row.
std::function<QRgb(int, int)> colours(int n) {
    return [n](int x, int y) {
        const int i = (y * kPaneSize + x) % n;
        return qRgb(i % 256, i / 256, 77);
    };
}

struct Patch {
    const char* what;
    std::function<QRgb(int, int)> colourAt;
    QRect device;
    bool palette;
};

void PrintTo(const Patch& patch, std::ostream* out) { *out << patch.what; }

class PatchPng : public ::testing::TestWithParam<Patch> {};

TEST_P(PatchPng, DecodesToThePanesPixels) {
    const Patch& c = GetParam();
    const QImage pane = paneImage(kPaneSize, kPaneSize, c.colourAt);
    const QByteArray png = encodePatchPng(pane, c.device);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(png, "PNG")) << c.what;
    EXPECT_EQ(decoded.format() == QImage::Format_Indexed8, c.palette) << c.what;
    EXPECT_EQ(testing::asSent(decoded), testing::asSent(pane.copy(c.device))) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Patches, PatchPng,
    ::testing::Values(Patch{"two colours", &stripes, QRect(0, 0, kPaneSize, kPaneSize), true},
                      Patch{"a part off the origin", &stripes, QRect(5, 9, 30, 7), true},
                      Patch{"more than 256 colours", &everyPixelItsOwn, QRect(0, 0, kPaneSize, kPaneSize), false},
                      Patch{"256 colours", colours(256), QRect(0, 0, kPaneSize, kPaneSize), true},
                      Patch{"257 colours", colours(257), QRect(0, 0, kPaneSize, kPaneSize), false},
                      // 100 pixels of 100 colours: the palette would cost more than it saves.
                      Patch{"few pixels of many colours", &everyPixelItsOwn, QRect(0, 0, 10, 10), false}));

TEST(ExactPalette, KeepsEveryColourOnceOrRefuses) {
    QImage opaque = paneImage(kPaneSize, kPaneSize, colours(256)).convertToFormat(QImage::Format_RGB32);
    const auto indexed = exactPaletteImage(opaque);
    ASSERT_TRUE(indexed);
    EXPECT_EQ(indexed->colorCount(), 256);
    EXPECT_EQ(indexed->convertToFormat(QImage::Format_RGB32), opaque);
    EXPECT_FALSE(
        exactPaletteImage(paneImage(kPaneSize, kPaneSize, colours(257)).convertToFormat(QImage::Format_RGB32)));
    EXPECT_FALSE(exactPaletteImage(paneImage(8, 8, &stripes))) << "only an opaque image";
}

} // namespace
} // namespace tarvo::gateway
