// A pane's changed rectangles packed into one picture: copied back out of
// the decoded PNG at the same size they are the pane's pixels exactly,
// at every scale, with few colours (a palette) or many (RGB).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <ostream>

#include "gateway/web/atlas_packing.h"
#include "gateway/web/pane_atlas.h"
#include "gateway/web/support/frame_canvas.h"

namespace tarvo::gateway {
namespace {

constexpr int kPaneWidth = 320;
constexpr int kPaneHeight = 240;

// Vertical bands three pixels wide: x 0 to 2 is the light colour, 3 to 5 the dark one, and so on;
// y plays no part.
QRgb twoColours(int x, int) { return (x / 3) % 2 ? qRgb(10, 20, 30) : qRgb(200, 210, 220); }
// A colour of its own for nearly every pixel: far more than a palette holds.
QRgb manyColours(int x, int y) { return qRgb((x * 7) & 0xff, (y * 5) & 0xff, (x + 3 * y) & 0xff); }

// A pane as the surfaces draw it (premultiplied, opaque) at scale.
QImage paneImage(int scale, const std::function<QRgb(int, int)>& colourAt) {
    // The image is in device pixels and colourAt is asked for each of them, so at scale 3 a band
    // of twoColours is one pane pixel wide. Every colour from qRgb is opaque, which premultiplying
    // leaves as it is.
    QImage image(kPaneWidth * scale, kPaneHeight * scale, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, colourAt(x, y));
    return image;
}

// One atlas to build and check. The palette flag is the expected form of the PNG: true for an
// indexed picture, false for one with full colours.
struct Case {
    const char* what;
    int scale;
    std::function<QRgb(int, int)> colourAt;
    std::vector<QRect> rects; // pane pixels
    bool palette;
};

// GoogleTest finds this by argument type and prints the case's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// No two of these overlap. Among them are a single pixel, a flat strip, and a rectangle that ends
// exactly in the pane's bottom right corner (300 + 20 = 320, 230 + 10 = 240).
const std::vector<QRect> kScattered{QRect(0, 0, 40, 12),    QRect(100, 50, 7, 30), QRect(300, 230, 20, 10),
                                    QRect(150, 120, 90, 3), QRect(5, 200, 1, 1),   QRect(60, 60, 25, 25)};

class PaneAtlas : public ::testing::TestWithParam<Case> {};

TEST_P(PaneAtlas, EntriesCopiedOutAreThePanesPixels) {
    const Case& c = GetParam();
    const QImage pane = paneImage(c.scale, c.colourAt);
    const PanePicture picture = paneAtlas({PaneId::Controls, 0}, pane, c.scale, c.rects);
    // Entry i has to belong to rectangle i, as the last loop indexes both lists together; a
    // difference in length must stop the test here.
    ASSERT_EQ(picture.entries.size(), c.rects.size());
    QImage atlas;
    ASSERT_TRUE(atlas.loadFromData(picture.png, "PNG"));
    // Compares two truths, so it fails both when few colours were not sent as a palette and when
    // many colours were.
    EXPECT_EQ(atlas.format() == QImage::Format_Indexed8, c.palette);
    // atlasSize counts pane pixels while the PNG holds device pixels, hence the factor.
    ASSERT_EQ(atlas.size(), picture.atlasSize * c.scale);
    EXPECT_LE(picture.atlasSize.width(), kPaneWidth) << "packed within the pane's width";
    // Painted onto a canvas of a colour the pane has not, as a page does.
    QImage canvas(pane.size(), QImage::Format_RGB32);
    canvas.fill(Qt::magenta);
    {
        // The painter lives in a block of its own so that it has let go of the canvas before the
        // pixels are compared.
        QPainter p(&canvas);
        // Source mode replaces the canvas's pixels instead of blending with them, which an exact
        // comparison needs.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const AtlasEntry& e : picture.entries)
            p.drawImage(e.pane * c.scale, atlas, QRect(e.atlas.topLeft() * c.scale, e.atlas.size() * c.scale));
    }
    const QImage expected = testing::asSent(pane);
    for (size_t i = 0; i < c.rects.size(); ++i) {
        // Scaled by corner and size, because QRect's right() and bottom() are the last pixel
        // inside. For x 100 and width 7 at scale 3 this gives 300 and 21, so the last column is
        // 320; scaling right() = 106 would give 318.
        const QRect device(c.rects[i].topLeft() * c.scale, c.rects[i].size() * c.scale);
        EXPECT_EQ(picture.entries[i].pane, c.rects[i].topLeft()) << "entry " << i;
        EXPECT_EQ(canvas.copy(device), expected.copy(device)) << "rectangle " << i;
    }
}

// The thin columns are as tall as the pane and the last one ends at its right edge, 318 + 2 = 320.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, PaneAtlas,
    ::testing::Values(Case{"the whole pane", 1, &twoColours, {QRect(0, 0, kPaneWidth, kPaneHeight)}, true},
                      Case{"scattered, two colours, 1x", 1, &twoColours, kScattered, true},
                      Case{"scattered, two colours, 3x", 3, &twoColours, kScattered, true},
                      Case{"scattered, more than 256 colours, 1x", 1, &manyColours, kScattered, false},
                      Case{"scattered, more than 256 colours, 2x", 2, &manyColours, kScattered, false},
                      Case{"a row of thin columns",
                           2,
                           &manyColours,
                           {QRect(10, 0, 2, 240), QRect(20, 0, 2, 240), QRect(318, 0, 2, 240)},
                           false}));

// Sizes to pack and the shelf width asked for, with no picture involved.
struct Packing {
    const char* what;
    std::vector<QSize> sizes;
    int shelfWidth;
};

void PrintTo(const Packing& c, std::ostream* out) { *out << c.what; }

class AtlasPacking : public ::testing::TestWithParam<Packing> {};

TEST_P(AtlasPacking, EveryRectangleFitsAndNoneOverlap) {
    const Packing& c = GetParam();
    const AtlasLayout layout = packShelves(c.sizes, c.shelfWidth);
    ASSERT_EQ(layout.at.size(), c.sizes.size());
    const QRect atlas(QPoint(0, 0), layout.size);
    // A rectangle wider than the shelf cannot be split, so the atlas may grow to the widest one:
    // 500 for the case with a shelf of 320, but no further.
    int widest = c.shelfWidth;
    for (const QSize& s : c.sizes) widest = std::max(widest, s.width());
    EXPECT_LE(layout.size.width(), widest);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
        const QRect r(layout.at[i], c.sizes[i]);
        EXPECT_TRUE(atlas.contains(r)) << "rectangle " << i;
        // Looks only at earlier rectangles, which compares each pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(QRect(layout.at[j], c.sizes[j]))) << i << " " << j;
    }
}

// The 100 small ones need at least three shelves, as 35 of width 9 make 315 and a 36th would pass
// 320. The last case is the limit itself: a width equal to the shelf has to fit without widening
// the atlas.
INSTANTIATE_TEST_SUITE_P(
    Sizes, AtlasPacking,
    ::testing::Values(Packing{"one", {QSize(5, 7)}, 320},
                      Packing{"many small", std::vector<QSize>(100, QSize(9, 4)), 320},
                      Packing{
                          "heights mixed", {QSize(40, 2), QSize(3, 30), QSize(300, 9), QSize(17, 17), QSize(1, 1)}, 64},
                      Packing{"wider than a shelf", {QSize(500, 3), QSize(20, 20), QSize(480, 5)}, 320},
                      Packing{"exactly a shelf each", {QSize(320, 4), QSize(320, 4), QSize(320, 1)}, 320}));

} // namespace
} // namespace tarvo::gateway
