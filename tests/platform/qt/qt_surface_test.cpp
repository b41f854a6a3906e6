#include "platform/qt/qt_surface.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <array>

#include "platform/qt/qt_fonts.h"

namespace tarvo::platform {
namespace {

// Text needs the font database, which needs a GUI application.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
        const int r = qRound(s.devicePixelRatio());
        const QColor first = image.pixelColor(x * r, y * r);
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
    EXPECT_EQ(pane.image().width(), qRound(320 * GetParam()));
    EXPECT_DOUBLE_EQ(pane.image().devicePixelRatio(), GetParam());
}

TEST_P(QtSurfaceTest, FillAndOutlineExcludeRightAndBottom) {
    QtSurface pane(320, 240, GetParam());
    pane.fillRect({10, 10, 20, 15}, kRed);
    EXPECT_EQ(pixel(pane, 10, 10), qt(kRed));
    EXPECT_EQ(pixel(pane, 19, 14), qt(kRed));
    EXPECT_EQ(pixel(pane, 20, 14), QColor(Qt::black));
    EXPECT_EQ(pixel(pane, 19, 15), QColor(Qt::black));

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
    pane.drawLine({10, 20}, {30, 20}, kRed, 2);
    for (int x : {10, 20, 30}) {
        EXPECT_EQ(pixel(pane, x, 20), qt(kRed)) << x;
        EXPECT_EQ(pixel(pane, x, 21), qt(kRed)) << x;
    }
    EXPECT_EQ(pixel(pane, 15, 19), QColor(Qt::black));
    EXPECT_EQ(pixel(pane, 15, 22), QColor(Qt::black));

    const std::array<Point, 3> bevel{{{50, 60}, {50, 50}, {70, 50}}};
    pane.drawPolyline(bevel, kBlue, 1);
    EXPECT_EQ(pixel(pane, 50, 60), qt(kBlue));
    EXPECT_EQ(pixel(pane, 50, 55), qt(kBlue));
    EXPECT_EQ(pixel(pane, 70, 50), qt(kBlue));
    EXPECT_EQ(pixel(pane, 51, 55), QColor(Qt::black));
}

TEST_P(QtSurfaceTest, ClipLimitsDrawing) {
    QtSurface pane(320, 240, GetParam());
    pane.setClip({0, 0, 15, 240});
    pane.fillRect({10, 10, 20, 20}, kRed);
    pane.clearClip();
    EXPECT_EQ(pixel(pane, 14, 12), qt(kRed));
    EXPECT_EQ(pixel(pane, 15, 12), QColor(Qt::black));
    pane.fillRect({15, 10, 20, 20}, kBlue);
    EXPECT_EQ(pixel(pane, 15, 12), qt(kBlue));
}

TEST_P(QtSurfaceTest, CompositionCopiesOnlyItsRectangle) {
    QtSurface pane(320, 240, GetParam());
    pane.fillRect({0, 0, 320, 240}, kBlue);
    Surface& work = pane.beginComposition({100, 100, 110, 110});
    EXPECT_EQ(&work, &pane.workSurface());
    EXPECT_EQ(&work.workSurface(), &work);
    work.fillRect({90, 90, 120, 120}, kRed);  // wider than what is copied back
    pane.endComposition({100, 100, 110, 110});
    EXPECT_EQ(pixel(pane, 100, 100), qt(kRed));
    EXPECT_EQ(pixel(pane, 109, 109), qt(kRed));
    EXPECT_EQ(pixel(pane, 110, 105), qt(kBlue));
    EXPECT_EQ(pixel(pane, 99, 105), qt(kBlue));

    // A copy to another place.
    pane.copyFrom(work, {90, 90, 95, 95}, 0, 0);
    EXPECT_EQ(pixel(pane, 4, 4), qt(kRed));
    EXPECT_EQ(pixel(pane, 5, 4), qt(kBlue));
}

TEST_P(QtSurfaceTest, BitmapsKeepTheirPaneSizeAtEveryRatio) {
    QtSurface pane(320, 240, GetParam());
    EXPECT_EQ(pane.bitmapSize(199), (Size{23, 23}));
    EXPECT_EQ(pane.bitmapSize(181), (Size{225, 6}));
    EXPECT_EQ(pane.bitmapSize(5000), (Size{320, 240}));
    pane.fillRect({0, 0, 320, 240}, kBlue);
    pane.drawBitmap(181, 10, 10);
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
    whole.drawBitmap(5000, 0, 0);
    part.drawBitmapPart(5000, {190, 203, 320, 240}, 190, 203);
    for (Point p : {Point{190, 203}, Point{250, 220}, Point{319, 239}})
        EXPECT_EQ(pixel(part, p.x, p.y), pixel(whole, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(pixel(part, 189, 220), QColor(Qt::black));
}

TEST_P(QtSurfaceTest, TextIsMeasuredAndDrawnInsideItsRectangle) {
    QtSurface pane(320, 240, GetParam());
    pane.setFont(kWidgetFont);
    const Size one = pane.measureText("Attack", TextSingleLine, 0);
    EXPECT_GT(one.width, 20);
    EXPECT_LT(one.width, 60);
    EXPECT_GE(one.height, 11);
    EXPECT_LE(one.height, 16);
    const Size two = pane.measureText("Bass\r\nClip", TextCentre, 0);
    EXPECT_EQ(two.height, 2 * one.height);
    const Size wrapped = pane.measureText("one two three four five six seven eight nine ten", TextWordWrap, 60);
    EXPECT_LE(wrapped.width, 60);
    EXPECT_GT(wrapped.height, 2 * one.height);

    pane.drawText("Attack Release", {10, 10, 40, 30}, TextSingleLine, kRed);
    const QImage& image = pane.image();
    const int r = qRound(GetParam());
    int inside = 0, outside = 0;
    for (int y = 0; y < 60 * r; ++y)
        for (int x = 0; x < 120 * r; ++x) {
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
    const QImage once = pane.image().copy();
    for (int i = 0; i < 5; ++i) pane.drawText("Gain", {10, 10, 60, 30}, TextCentre, kRed);
    EXPECT_EQ(pane.image(), once);
}

TEST_P(QtSurfaceTest, WindowsCodePageTextReachesTheScreen) {
    QtSurface pane(320, 240, GetParam());
    pane.setFont(kWidgetFont);
    const Size micro = pane.measureText("50\xB5S", TextSingleLine, 0);
    const Size plain = pane.measureText("50S", TextSingleLine, 0);
    EXPECT_GT(micro.width, plain.width);
}

INSTANTIATE_TEST_SUITE_P(Ratios, QtSurfaceTest, ::testing::Values(1.0, 2.0));

TEST(QtFonts, FacesMapToTheInstalledFamilies) {
    ensureGuiApplication();
    const QFont panel = qtFontFor(kWidgetFont);
    EXPECT_EQ(panel.family(), QString(kPanelFamily));
    EXPECT_EQ(panel.pixelSize(), 11);
    EXPECT_EQ(qtFontFor(kHelpFont).pixelSize(), 10);
    EXPECT_EQ(qtFontFor(FontSpec{FontFace::ArialBlack, -20, 400, 0}).weight(), QFont::Black);
    EXPECT_EQ(qtFontFor(FontSpec{FontFace::Arial, -10, 700, 0}).weight(), QFont::Bold);
}

} // namespace
} // namespace tarvo::platform
