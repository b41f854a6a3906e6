/*
 * Draws on an offscreen surface and reads its pixels back to pin down edges, clipping, bitmaps,
 * text and change reports. Callers use pane coordinates, while the image holds device pixels, so
 * the suites repeat at several ratios and convert before reading. One suite uses whole ratios,
 * where a pane pixel is an exact block of device pixels. The other adds 1.5 and compares the
 * surface with what QPainter draws. The remaining tests check the blend of a single pixel and the
 * choice of fonts. A GUI application must exist before any text is drawn.
 */
#include "platform/qt/qt_surface.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <array>
#include <optional>

#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_pixel_copy.h"
#include "resources/bitmap_resources.h"
#include "resources/bitmap_ids.h"

namespace tarvo::platform {
namespace {

// Text needs the font database, which needs a GUI application.
void ensureGuiApplication() {
    // Qt allows one application object per process, so one made earlier by another test is used as
    // it is.
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for its whole life, so they are static like
    // the application itself.
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

class QtSurfaceTest : public ::testing::TestWithParam<qreal> {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    // The colour of pane pixel (x, y): every device pixel it covers must agree.
    static QColor pixel(QtSurface& s, int x, int y) {
        const QImage& image = s.image();
        // Exact only because this suite runs at 1.0 and 2.0; at 1.5 a pane pixel would not cover a
        // whole block.
        const int r = qRound(s.devicePixelRatio());
        const QColor first = image.pixelColor(x * r, y * r);
        // At ratio 2, pane pixel (10, 10) covers device pixels 20 and 21 in both directions. If
        // they differ, the result is a colour that is neither black, kRed nor kBlue, so a
        // comparison with one of those fails.
        for (int dy = 0; dy < r; ++dy)
            for (int dx = 0; dx < r; ++dx)
                if (image.pixelColor(x * r + dx, y * r + dy) != first) return QColor(1, 2, 3);
        return first;
    }
    static QColor qt(Colour c) { return QColor(c.r, c.g, c.b); }

    static constexpr Colour kRed{200, 10, 10};
    static constexpr Colour kBlue{10, 10, 200};
};

TEST_P(QtSurfaceTest, ImageHasDevicePixelsForEveryPanePixel) {
    QtSurface pane(320, 240, GetParam());
    EXPECT_EQ(pane.size(), (Size{320, 240}));
    // At ratio 2 the image is 640 device pixels wide while size() still says 320.
    EXPECT_EQ(pane.image().width(), qRound(320 * GetParam()));
    EXPECT_DOUBLE_EQ(pane.image().devicePixelRatio(), GetParam());
}

TEST_P(QtSurfaceTest, FillAndOutlineExcludeRightAndBottom) {
    QtSurface pane(320, 240, GetParam());
    // Rectangles are left, top, right, bottom: this one covers columns 10 to 19 and rows 10 to 14.
    pane.fillRect({10, 10, 20, 15}, kRed);
    EXPECT_EQ(pixel(pane, 10, 10), qt(kRed));
    EXPECT_EQ(pixel(pane, 19, 14), qt(kRed));
    EXPECT_EQ(pixel(pane, 20, 14), QColor(Qt::black));
    EXPECT_EQ(pixel(pane, 19, 15), QColor(Qt::black));

    // The outline grows inward from the rectangle. With width 2 it takes columns 40, 41 and 58, 59
    // and rows 40, 41 and 48, 49, leaving the middle untouched.
    pane.outlineRect({40, 40, 60, 50}, kBlue, 2);
    EXPECT_EQ(pixel(pane, 40, 40), qt(kBlue));
    EXPECT_EQ(pixel(pane, 41, 45), qt(kBlue));
    EXPECT_EQ(pixel(pane, 42, 45), QColor(Qt::black));
    EXPECT_EQ(pixel(pane, 58, 45), qt(kBlue));
    EXPECT_EQ(pixel(pane, 59, 49), qt(kBlue));
    EXPECT_EQ(pixel(pane, 60, 45), QColor(Qt::black));
    EXPECT_EQ(pixel(pane, 50, 48), qt(kBlue));
    EXPECT_EQ(pixel(pane, 50, 47), QColor(Qt::black));
}

TEST_P(QtSurfaceTest, LinesCoverBothEndsAndTheirWidth) {
    QtSurface pane(320, 240, GetParam());
    // The width is added downward from the given coordinate: width 2 at y 20 fills rows 20 and 21,
    // not 19 or 22. The end point x 30 is painted too, unlike the right edge of a filled
    // rectangle.
    pane.drawLine({10, 20}, {30, 20}, kRed, 2);
    for (int x : {10, 20, 30}) {
        EXPECT_EQ(pixel(pane, x, 20), qt(kRed)) << x;
        EXPECT_EQ(pixel(pane, x, 21), qt(kRed)) << x;
    }
    EXPECT_EQ(pixel(pane, 15, 19), QColor(Qt::black));
    EXPECT_EQ(pixel(pane, 15, 22), QColor(Qt::black));

    // Up the left side from (50, 60) to the corner at (50, 50), then right to (70, 50). Both open
    // ends must be painted, and the black pixel at (51, 55) shows that the line is one pixel wide.
    const std::array<Point, 3> bevel{{{50, 60}, {50, 50}, {70, 50}}};
    pane.drawPolyline(bevel, kBlue, 1);
    EXPECT_EQ(pixel(pane, 50, 60), qt(kBlue));
    EXPECT_EQ(pixel(pane, 50, 55), qt(kBlue));
    EXPECT_EQ(pixel(pane, 70, 50), qt(kBlue));
    EXPECT_EQ(pixel(pane, 51, 55), QColor(Qt::black));
}

TEST_P(QtSurfaceTest, ClipLimitsDrawing) {
    QtSurface pane(320, 240, GetParam());
    // The clip also leaves out its right edge, so of the fill's columns 10 to 19 only 10 to 14 are
    // painted.
    pane.setClip({0, 0, 15, 240});
    pane.fillRect({10, 10, 20, 20}, kRed);
    pane.clearClip();
    EXPECT_EQ(pixel(pane, 14, 12), qt(kRed));
    EXPECT_EQ(pixel(pane, 15, 12), QColor(Qt::black));
    // Column 15 was refused a moment ago; painting it now shows that clearClip really lifted the
    // limit.
    pane.fillRect({15, 10, 20, 20}, kBlue);
    EXPECT_EQ(pixel(pane, 15, 12), qt(kBlue));
}

TEST_P(QtSurfaceTest, CompositionCopiesOnlyItsRectangle) {
    QtSurface pane(320, 240, GetParam());
    pane.fillRect({0, 0, 320, 240}, kBlue);
    Surface& work = pane.beginComposition({100, 100, 110, 110});
    // Compositions share one work surface, and a work surface is its own work surface, so asking
    // again does not lead to a further one.
    EXPECT_EQ(&work, &pane.workSurface());
    EXPECT_EQ(&work.workSurface(), &work);
    work.fillRect({90, 90, 120, 120}, kRed); // wider than what is copied back
    pane.endComposition({100, 100, 110, 110});
    EXPECT_EQ(pixel(pane, 100, 100), qt(kRed));
    EXPECT_EQ(pixel(pane, 109, 109), qt(kRed));
    EXPECT_EQ(pixel(pane, 110, 105), qt(kBlue));
    EXPECT_EQ(pixel(pane, 99, 105), qt(kBlue));

    // A copy to another place.
    pane.copyFrom(work, {90, 90, 95, 95}, 0, 0);
    // The five by five source lands on columns and rows 0 to 4. It is red because the work surface
    // keeps its pixels after endComposition, including those outside the rectangle that was copied
    // back.
    EXPECT_EQ(pixel(pane, 4, 4), qt(kRed));
    EXPECT_EQ(pixel(pane, 5, 4), qt(kBlue));
}

TEST_P(QtSurfaceTest, BitmapsKeepTheirPaneSizeAtEveryRatio) {
    QtSurface pane(320, 240, GetParam());
    // Sizes are in pane pixels, so they must not double at ratio 2.
    EXPECT_EQ(pane.bitmapSize(res::kKnobFace), (Size{23, 23}));
    EXPECT_EQ(pane.bitmapSize(res::kBarBackground), (Size{225, 6}));
    EXPECT_EQ(pane.bitmapSize(res::kPanelBackground), (Size{320, 240}));
    pane.fillRect({0, 0, 320, 240}, kBlue);
    // At 225 by 6 the bar covers columns 10 to 234 and rows 10 to 15, so column 235 and row 16
    // must keep the blue.
    pane.drawBitmap(res::kBarBackground, 10, 10);
    EXPECT_NE(pixel(pane, 12, 12), qt(kBlue));
    EXPECT_EQ(pixel(pane, 10 + 225, 12), qt(kBlue));
    EXPECT_EQ(pixel(pane, 12, 16), qt(kBlue));

    // An id the program has no bitmap for has no size and draws nothing.
    EXPECT_EQ(pane.bitmapSize(12345), (Size{}));
    pane.drawBitmap(12345, 100, 100);
    EXPECT_EQ(pixel(pane, 100, 100), qt(kBlue));
}

TEST_P(QtSurfaceTest, PartOfABitmap) {
    QtSurface whole(320, 240, GetParam());
    QtSurface part(320, 240, GetParam());
    whole.drawBitmap(res::kPanelBackground, 0, 0);
    // The rectangle picks the part within the bitmap and the last two numbers say where it goes.
    // Both start at (190, 203), so each pixel sampled inside must equal the one in the whole
    // drawing.
    part.drawBitmapPart(res::kPanelBackground, {190, 203, 320, 240}, 190, 203);
    for (Point p : {Point{190, 203}, Point{250, 220}, Point{319, 239}})
        EXPECT_EQ(pixel(part, p.x, p.y), pixel(whole, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(pixel(part, 189, 220), QColor(Qt::black));
}

TEST_P(QtSurfaceTest, TextIsMeasuredAndDrawnInsideItsRectangle) {
    QtSurface pane(320, 240, GetParam());
    pane.setFont(kWidgetFont);
    const Size one = pane.measureText("Attack", TextSingleLine, 0);
    // Ranges rather than exact sizes, since the glyph metrics come from the font in use.
    EXPECT_GT(one.width, 20);
    EXPECT_LT(one.width, 60);
    EXPECT_GE(one.height, 11);
    EXPECT_LE(one.height, 16);
    // The line break counts even without a single-line flag, giving exactly twice the height of
    // one line.
    const Size two = pane.measureText("Bass\r\nClip", TextCentre, 0);
    EXPECT_EQ(two.height, 2 * one.height);
    // With a wrap width of 60 the ten words need more than two lines, and no line may be wider
    // than the limit.
    const Size wrapped = pane.measureText("one two three four five six seven eight nine ten", TextWordWrap, 60);
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GT(wrapped.height, 2 * one.height);

    pane.drawText("Attack Release", {10, 10, 40, 30}, TextSingleLine, kRed);
    const QImage& image = pane.image();
    const int r = qRound(GetParam());
    int inside = 0, outside = 0;
    // Scans 120 by 60 pane pixels in device pixels, well past the text rectangle, so that glyphs
    // running out to the right or below are found.
    for (int y = 0; y < 60 * r; ++y)
        for (int x = 0; x < 120 * r; ++x) {
            // Only pixels of the full text colour count; any blended edge pixels are left out on
            // both sides of the border.
            if (image.pixelColor(x, y) != qt(kRed)) continue;
            const bool in = x >= 10 * r && x < 40 * r && y >= 10 * r && y < 30 * r;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_P(QtSurfaceTest, TextDrawnAgainOverItselfStaysTheSame) {
    QtSurface pane(320, 240, GetParam());
    pane.setFont(kWidgetFont);
    pane.drawText("Gain", {10, 10, 60, 30}, TextCentre, kRed);
    // A deep copy, so later drawing cannot change the reference picture.
    const QImage once = pane.image().copy();
    // Soft glyph edges blended again on top of themselves would grow denser with each pass, so an
    // equal image shows that repeated drawing does not build up.
    for (int i = 0; i < 5; ++i) pane.drawText("Gain", {10, 10, 60, 30}, TextCentre, kRed);
    EXPECT_EQ(pane.image(), once);
}

TEST_P(QtSurfaceTest, WindowsCodePageTextReachesTheScreen) {
    QtSurface pane(320, 240, GetParam());
    pane.setFont(kWidgetFont);
    // Byte B5 is the micro sign in Windows-1252 and malformed as UTF-8. If the conversion dropped
    // it, both texts would have the same width.
    const Size micro = pane.measureText("50\xB5S", TextSingleLine, 0);
    const Size plain = pane.measureText("50S", TextSingleLine, 0);
    EXPECT_GT(micro.width, plain.width);
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtSurfaceTest, ::testing::Values(1.0, 2.0));

// What a surface reports as changed, and its plain pixel copies, at whole
// ratios (copied without a painter) and at 1.5 (always through the painter).
class QtSurfaceCopies : public ::testing::TestWithParam<qreal> {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    // At 1.5 qRound gives 2, so the comparison fails and the looser expectation applies.
    static bool wholeRatio() { return GetParam() == qRound(GetParam()); }

    struct Drawing {
        int id;
        QPoint at;
    };
    // Bitmaps drawn by Qt's painter alone onto a black image like the surface's.
    static QImage painted(std::initializer_list<Drawing> drawings, QRect clip = QRect(0, 0, 320, 240)) {
        // At 1.5 this is 480 by 360 device pixels.
        QImage expected(qRound(320 * GetParam()), qRound(240 * GetParam()), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set before the painter opens, the painter takes pane coordinates and
        // scales them itself.
        expected.setDevicePixelRatio(GetParam());
        expected.fill(Qt::black);
        QPainter p(&expected);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true); // as the surface draws
        p.setClipRect(clip);
        // From 1.5 upwards the bitmap is requested at 2.0, so at 1.5 the painter scales it down.
        // The surface has to make the same choice for the images to match.
        for (const Drawing& d : drawings) p.drawImage(d.at, res::loadBitmap(d.id, GetParam() >= 1.5 ? 2.0 : 1.0));
        return expected;
    }

    static constexpr Colour kRed{200, 10, 10};
    static constexpr int kOpaqueBar = 181; // 225 x 6, no transparent pixel
    static constexpr int kDot = 184;       // 6 x 6, a round dot with soft edges
};

TEST_P(QtSurfaceCopies, ReportWhatWasDrawnOnceAndOnlyInsideTheClip) {
    QtSurface pane(320, 240, GetParam());
    EXPECT_EQ(pane.takeChanged(), QRegion(0, 0, 320, 240)) << "a new surface is all new";
    // Taking the region also resets it, so a second call without drawing is empty.
    EXPECT_TRUE(pane.takeChanged().isEmpty());

    pane.fillRect({10, 10, 20, 20}, kRed);
    pane.drawBitmap(kOpaqueBar, 100, 50);
    // The bar would end at 100 + 225 = 325, five past the pane's edge at 320, so 220 columns are
    // reported.
    EXPECT_EQ(pane.takeChanged(), QRegion(10, 10, 10, 10) + QRegion(100, 50, 225 - 5, 6)) << "cut at the right edge";

    pane.setClip({0, 0, 15, 240});
    pane.fillRect({10, 30, 20, 40}, kRed);
    pane.drawText("Gain", {0, 100, 300, 120}, TextSingleLine, kRed);
    pane.clearClip();
    // The clip ends at column 15, so the fill reports 5 of its 10 columns. Text reports its
    // clipped rectangle, 15 by 20, and not the outline of the glyphs.
    EXPECT_EQ(pane.takeChanged(), QRegion(10, 30, 5, 10) + QRegion(0, 100, 15, 20));

    pane.drawText("Gain", {0, 100, 30, 120}, TextNoClip, kRed);
    EXPECT_EQ(pane.takeChanged(), QRegion(0, 0, 320, 240)) << "unclipped text may reach anywhere";
}

TEST_P(QtSurfaceCopies, ACompositionReportsOnlyTheRowsThatDiffer) {
    QtSurface pane(320, 240, GetParam());
    const Rect box{100, 100, 110, 120};
    Surface& work = pane.beginComposition(box);
    pane.endComposition(box);
    // The first composition makes pane and work surface agree inside the box, and this call
    // discards the report of the new surface. What follows is then due to the fill alone.
    pane.takeChanged();
    work.fillRect({100, 105, 110, 107}, kRed);
    pane.endComposition(box);
    pane.endComposition(box); // the same pixels again
    const QRegion changed = pane.takeChanged();
    // At 1.5 row 105 starts at device row 157.5, so the changed rows cannot map back exactly. The
    // report may then be larger, but it must contain the rows that were filled.
    if (wholeRatio())
        EXPECT_EQ(changed, QRegion(100, 105, 10, 2));
    else
        EXPECT_TRUE(changed.contains(QRect(100, 105, 10, 2)));
    // Read in device pixels: at 1.5, pane point (105, 106) becomes (158, 159).
    EXPECT_EQ(pane.image().pixelColor(QPoint(qRound(105 * GetParam()), qRound(106 * GetParam()))), QColor(200, 10, 10));
}

TEST_P(QtSurfaceCopies, BitmapsLookAsThePainterDrawsThem) {
    struct Case {
        const char* what;
        QPoint at;
        std::optional<Rect> clip;
    };
    // The bar is 225 by 6, so from (200, 236) it passes both far edges, and from (-20, -3) it
    // loses 20 columns and 3 rows. The clip cuts the bar on three sides and hides the dot at x 110
    // completely.
    const Case cases[] = {
        {"inside", {10, 10}, std::nullopt},
        {"past the right and bottom edges", {200, 236}, std::nullopt},
        {"past the left and top edges", {-20, -3}, std::nullopt},
        {"clipped", {10, 40}, Rect{12, 0, 100, 44}},
    };
    for (const Case& c : cases) {
        QtSurface pane(320, 240, GetParam());
        if (c.clip) pane.setClip(*c.clip);
        // A dot with soft edges over the bar, as a meter draws its marker.
        const QPoint dot = c.at + QPoint(100, 0);
        // The bar goes first because the dot's soft edges blend with what lies below, and
        // painted() receives them in the same order.
        pane.drawBitmap(kOpaqueBar, c.at.x(), c.at.y());
        pane.drawBitmap(kDot, dot.x(), dot.y());
        // Rect holds four edges while QRect takes a position and a size, hence the conversion.
        const QRect clip =
            c.clip ? QRect(c.clip->left, c.clip->top, c.clip->width(), c.clip->height()) : QRect(0, 0, 320, 240);
        EXPECT_EQ(pane.image(), painted({{kOpaqueBar, c.at}, {kDot, dot}}, clip)) << c.what;
    }
}

TEST_P(QtSurfaceCopies, DrawingLeavesACopyOfTheImageTakenEarlierAlone) {
    QtSurface pane(320, 240, GetParam());
    pane.fillRect({0, 0, 5, 5}, kRed);  // opens the painter
    const QImage before = pane.image(); // shares the pixels
    // QImage copies share their pixels until one is written to. A bitmap copied in without the
    // painter must therefore separate the surface from the copy first, or the bar would also show
    // up in before.
    pane.drawBitmap(kOpaqueBar, 0, 10);
    pane.fillRect({0, 20, 5, 25}, kRed); // the painter must draw on the surface's own pixels
    EXPECT_EQ(before.pixelColor(0, qRound(12 * GetParam())), QColor(Qt::black));
    const QImage& after = pane.image();
    EXPECT_NE(after.pixelColor(0, qRound(12 * GetParam())), QColor(Qt::black));
    EXPECT_EQ(after.pixelColor(0, qRound(22 * GetParam())), QColor(200, 10, 10));
    // Separating the pixels must carry over what was drawn earlier, so the first red square is
    // still there.
    EXPECT_EQ(after.pixelColor(0, 0), QColor(200, 10, 10));
}

// Every kind of source alpha over backgrounds of every kind, against Qt's own blend.
TEST(SourceOver, RoundsAsQtDoes) {
    // Alpha 255, 128, 1, 254, 37 and finally 0. The values next to the ends and the odd ones are
    // where different ways of rounding would part.
    const QRgb sources[] = {qPremultiply(qRgba(255, 0, 0, 255)),  qPremultiply(qRgba(200, 100, 50, 128)),
                            qPremultiply(qRgba(10, 250, 90, 1)),  qPremultiply(qRgba(255, 255, 255, 254)),
                            qPremultiply(qRgba(77, 33, 199, 37)), 0u};
    const QRgb backgrounds[] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(12, 200, 99), qRgb(128, 127, 1)};
    for (QRgb s : sources)
        for (QRgb d : backgrounds) {
            QImage dst(1, 1, QImage::Format_ARGB32_Premultiplied);
            dst.setPixel(0, 0, d);
            QImage src(1, 1, QImage::Format_ARGB32_Premultiplied);
            src.setPixel(0, 0, s);
            {
                // The painter ends with this block, so its drawing is finished before the pixel of
                // dst is read.
                QPainter p(&dst);
                p.drawImage(0, 0, src);
            }
            EXPECT_EQ(sourceOver(s, d), dst.pixel(0, 0)) << std::hex << s << " over " << d;
        }
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtSurfaceCopies, ::testing::Values(1.0, 1.5, 2.0));

TEST(QtFonts, FacesMapToTheInstalledFamilies) {
    ensureGuiApplication();
    const QFont panel = qtFontFor(kWidgetFont);
    EXPECT_EQ(panel.family(), QString(kPanelFamily));
    EXPECT_EQ(panel.pixelSize(), 11);
    EXPECT_EQ(qtFontFor(kHelpFont).pixelSize(), 10);
    // The face alone asks for the heavy weight here: the weight field says 400, yet the result is
    // Black. For plain Arial the field decides, and 700 gives Bold.
    EXPECT_EQ(qtFontFor(FontSpec{FontFace::ArialBlack, -20, 400, 0}).weight(), QFont::Black);
    EXPECT_EQ(qtFontFor(FontSpec{FontFace::Arial, -10, 700, 0}).weight(), QFont::Bold);
}

} // namespace
} // namespace tarvo::platform
