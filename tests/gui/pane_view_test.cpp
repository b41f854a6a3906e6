/*
 * Draws a pane view from a patterned image and checks both the pixels it shows and the area it
 * repaints, at zooms 1, 1.5 and 2. The view gets the image by reference through a callback into
 * the fixture. The repaint tests show the view and drain the event queue before they install the
 * recorder, so the first full paint is not recorded. After that they report changes in pane pixels
 * and compare the result in view pixels, which are pane pixels times the zoom.
 */
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

#include "app/pane_view.h"
#include "gui/support/pane_view_doubles.h"
#include "support/qt_app.h"

namespace tarvo::testing {
namespace {

// A block window's image: 326 x 225 pane pixels with a pattern that shows any scaling.
QImage blockImage() {
    QImage image(326, 225, QImage::Format_ARGB32_Premultiplied);
    // Red follows the column and green the row, so a sample from a neighbouring pixel differs:
    // (163, 100) gives red 163, green 100 and blue 1441 % 256 = 161.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y, (x * 7 + y * 3) % 256));
    return image;
}

class PaneViewTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { qtApp(); }
    NoInput input;
    QImage image = blockImage();
};

TEST_P(PaneViewTest, ShowsTheImageAtItsOwnSizeTimesTheZoom) {
    const double zoom = GetParam();
    PaneView view(
        {PaneId::Block, 1}, [this]() -> const QImage& { return image; }, input, nullptr);
    view.setZoom(zoom);
    view.setFixedSize(qRound(326 * zoom), qRound(225 * zoom));
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (QPoint p : {QPoint(0, 0), QPoint(325, 0), QPoint(0, 224), QPoint(325, 224), QPoint(163, 100)}) {
        // Samples the middle of the enlarged pixel, away from its edges: at zoom 1.5 column 325
        // gives 325.5 * 1.5 = 488.25, so 488, the last of 489 columns.
        const QPoint at(static_cast<int>((p.x() + 0.5) * zoom), static_cast<int>((p.y() + 0.5) * zoom));
        EXPECT_EQ(shown.pixel(at), image.pixel(p)) << "pane pixel " << p.x() << "," << p.y() << " at zoom " << zoom;
    }
}

TEST_P(PaneViewTest, AChangeRepaintsTheViewPixelsOverItOnly) {
    const double zoom = GetParam();
    PaneView view(
        {PaneId::Controls, 0}, [this]() -> const QImage& { return image; }, input, nullptr);
    view.setZoom(zoom);
    view.show();
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    view.showChanged(QRegion(10, 20, 5, 3) + QRegion(100, 150, 1, 1));
    QCoreApplication::processEvents();
    // Rounded outwards, so view pixels covered in part count too: at zoom 1.5 the 7.5 x 4.5 area
    // at (15, 30) becomes 8 x 5.
    const QRect first = QRectF(10 * zoom, 20 * zoom, 5 * zoom, 3 * zoom).toAlignedRect();
    const QRect second = QRectF(100 * zoom, 150 * zoom, zoom, zoom).toAlignedRect();
    EXPECT_TRUE(recorder.painted.contains(first));
    EXPECT_TRUE(recorder.painted.contains(second));
    EXPECT_FALSE(recorder.painted.intersects(QRect(0, 0, qRound(8 * zoom), qRound(18 * zoom))));
    EXPECT_LT(recorder.painted.boundingRect().width() * recorder.painted.boundingRect().height(),
              view.width() * view.height() / 4);

    recorder.painted = QRegion();
    view.showChanged(QRegion());
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.painted.isEmpty()) << "nothing changed, nothing painted";
}

TEST_P(PaneViewTest, NearChangesArePaintedAsOneRectangle) {
    // A meter's bar edge and its dot a few pixels apart, as one refresh leaves them.
    const double zoom = GetParam();
    PaneView view(
        {PaneId::Meters, 0}, [this]() -> const QImage& { return image; }, input, nullptr);
    view.setZoom(zoom);
    view.show();
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    const QRect edge(100, 11, 3, 7), dot(108, 11, 6, 7);
    const std::vector<QRect> changed{edge, dot};
    view.showChanged(changed);
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder.paints, 1);
    // The five untouched columns between edge and dot (103 to 107) must be painted along with
    // them; two separate rectangles would count as 2.
    EXPECT_EQ(recorder.painted.rectCount(), 1) << "at zoom " << zoom;
    for (const QRect& box : changed)
        EXPECT_TRUE(recorder.painted.contains(
            QRectF(box.x() * zoom, box.y() * zoom, box.width() * zoom, box.height() * zoom).toAlignedRect()));
    EXPECT_FALSE(recorder.painted.intersects(QRect(0, 0, qRound(90 * zoom), view.height())));
}

INSTANTIATE_TEST_SUITE_P(Zooms, PaneViewTest, ::testing::Values(1.0, 1.5, 2.0));

} // namespace
} // namespace tarvo::testing
