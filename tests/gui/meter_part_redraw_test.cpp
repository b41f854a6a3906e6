// A meter that moved writes only the stretch where its bar's edge or its dot
// moved; the pane then holds, and the window shows, what drawing the meter
// whole gives, and a reading that moves nothing paints nothing.
#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/pane_view.h"
#include "gui/support/pane_view_doubles.h"
#include "platform/qt/qt_surface.h"
#include "resources/bitmap_ids.h"
#include "gui/support/meter_pane_pixels.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"
#include "widgets/band_meter.h"
#include "widgets/bar_meter.h"
#include "widgets/gain_meter.h"

namespace tarvo::testing {
namespace {

constexpr int kSettleDraws = 400; // every dot comes to rest well within this

using MeterMaker = std::function<std::unique_ptr<Meter>()>;

// One move of one meter. make is a factory because each test needs two separate meters of the same
// kind, each with its own drawing state, and horizontal selects the background bitmap whose size
// gives the meter's box.
struct Case {
    std::string name;
    MeterMaker make;
    bool horizontal;
    int settledOn; // the reading the meter rests at first
    int moveTo;    // the one that moves it
};

// GoogleTest finds this by argument lookup and prints the name for a failing parameter instead of
// the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The meters are built only when a test calls make, not while this table is set up. The reading 20
// | 64 is 84: the same low bits as 20 with bit 6 added, so the bar goes over the top.
const Case kCases[] = {
    {"bar up a little", [] { return std::make_unique<BarMeter>(control_id::InputMeterLeft, 79, 11, 63, 0, 1); }, true,
     30, 33},
    {"bar down, the dot gliding",
     [] { return std::make_unique<BarMeter>(control_id::InputMeterLeft, 79, 11, 63, 0, 1); }, true, 50, 20},
    {"bar over the warning mark",
     [] { return std::make_unique<BarMeter>(control_id::InputMeterLeft, 79, 11, 63, 0, 1); }, true, 40, 45},
    {"band column", [] { return std::make_unique<BandMeter>(control_id::BandMeterMid, 195, 109, 63, 0, 0); }, false, 20,
     26},
    {"band over the top", [] { return std::make_unique<BandMeter>(control_id::BandMeterMid, 195, 109, 63, 0, 0); },
     false, 20, 20 | 64},
    {"gain column", [] { return std::make_unique<GainMeter>(control_id::GainMeterLow, 60, 109, 63, 0); }, false, 10, 5},
};

class MeterPartRedraw : public ::testing::TestWithParam<std::tuple<Case, double>> {
protected:
    // The views are widgets, and Qt needs its application object before the first widget is made.
    void SetUp() override { qtApp(); }
    NoInput input;
};

TEST_P(MeterPartRedraw, AMoveWritesItsStretchOnlyAndShowsWhatAWholeDrawShows) {
    const auto& [c, zoom] = GetParam();
    platform::QtSurface pane(kPaneWidth, kPaneHeight, zoom);
    platform::QtSurface reference(kPaneWidth, kPaneHeight, zoom);
    pane.drawBitmap(res::kMeterBackground, 0, 0);
    reference.drawBitmap(res::kMeterBackground, 0, 0);
    auto meter = c.make();
    auto whole = c.make();
    const platform::Size size = pane.bitmapSize(res::kColumnBackground);
    const platform::Size barSize = pane.bitmapSize(res::kBarBackground);
    // In pane coordinates before zoom, like the regions from takeChanged() it is compared with.
    const QRect box(meter->x(), meter->y(), c.horizontal ? barSize.width : size.width,
                    c.horizontal ? barSize.height : size.height);

    PaneView view(
        {PaneId::Meters, 0}, [&]() -> const QImage& { return pane.image(); }, input, nullptr);
    view.setZoom(zoom);
    view.show();

    // A dot glides on with each draw, so both meters must be drawn equally often; one draw more on
    // either side would put the two dots at different places.
    auto drawBoth = [&] {
        meter->draw(pane);
        whole->invalidate();
        whole->draw(reference);
    };
    meter->showValue(c.settledOn);
    whole->showValue(c.settledOn);
    for (int i = 0; i < kSettleDraws; ++i) drawBoth();
    // Taking the region also empties it, so the next take holds only what was written after this
    // point.
    view.showChanged(pane.takeChanged());
    QCoreApplication::processEvents();

    // Installed after the first paints have been processed, so they are not counted.
    PaintRecorder recorder;
    view.installEventFilter(&recorder);
    // The same reading again: nothing written, nothing painted.
    meter->showValue(c.settledOn);
    whole->showValue(c.settledOn);
    drawBoth();
    EXPECT_TRUE(pane.takeChanged().isEmpty()) << c.name;
    view.showChanged(QRegion());
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.paints, 0) << c.name;

    meter->showValue(c.moveTo);
    whole->showValue(c.moveTo);
    drawBoth();
    const QRegion changed = pane.takeChanged();
    ASSERT_FALSE(changed.isEmpty()) << c.name;
    EXPECT_TRUE(QRegion(box).contains(changed.boundingRect())) << c.name;
    // For a column the stretch runs along the height, so its width would say nothing.
    if (pane.drawsPartsExactly() && c.horizontal) {
        // Rows compared alone would give the meter's whole width.
        EXPECT_LT(changed.boundingRect().width(), box.width()) << c.name;
    }
    // Compares the whole pane, so a stretch cut too short, or a write outside it, shows up as a
    // difference.
    EXPECT_EQ(pane.image(), reference.image()) << c.name << " at zoom " << zoom;

    view.showChanged(changed);
    QCoreApplication::processEvents();
    EXPECT_GE(recorder.paints, 1) << c.name;
    // The box in view pixels, rounded outwards with one pixel to spare. At zoom 1.5 a bar at 79,
    // 11 starts at 118.5, 16.5; that becomes 118, 16 and then 117, 15.
    const QRect boxOnView = QRectF(box.x() * zoom, box.y() * zoom, box.width() * zoom, box.height() * zoom)
                                .toAlignedRect()
                                .adjusted(-1, -1, 1, 1);
    EXPECT_TRUE(QRegion(boxOnView).contains(recorder.painted.boundingRect())) << c.name;
    // What the screen has against a whole paint of the reference.
    PaneView shownWhole(
        {PaneId::Meters, 0}, [&]() -> const QImage& { return reference.image(); }, input, nullptr);
    // This view is never shown: grab() renders all of it off screen, while the other image is what
    // partial repaints left in the window.
    shownWhole.setZoom(zoom);
    const QImage onScreen = view.screen()->grabWindow(view.winId()).toImage();
    EXPECT_EQ(asRgb(onScreen), asRgb(shownWhole.grab().toImage())) << c.name << " at zoom " << zoom;
}

// Six moves at three zooms give 18 tests.
INSTANTIATE_TEST_SUITE_P(Moves, MeterPartRedraw,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values(1.0, 1.5, 2.0)));

} // namespace
} // namespace tarvo::testing
