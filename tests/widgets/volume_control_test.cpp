/*
 * Checks a volume slider by drawing it on a pixel pane, then reading back pixels, the log of drawn
 * bitmaps and the values a fake panel received. The fixture gives the slider its page and draws it
 * once before each test. Values set through showValue are not sent to the panel, while drags and
 * steps that change the position are.
 */
#include "widgets/volume_control.h"

#include <gtest/gtest.h>

#include "widgets/support/fake_panel.h"
#include "widgets/support/raster_surface.h"
#include "tables/control_ids.h"
#include "resources/bitmap_ids.h"

namespace tarvo {
namespace {

using test::FakePanel;
using test::RasterSurface;
namespace colour = test::bitmap_colour;

class VolumeControlTest : public ::testing::Test {
protected:
    // The bitmaps have to be registered before the first draw, since the slider takes its sizes
    // from them.
    void SetUp() override {
        pane.addStandardBitmaps();
        volume.setPage(&panel);
        volume.draw(pane); // learns the track and handle sizes
    }
    // The headphone volume of the base strip: 0 to 32, track 120, handle 20.
    VolumeControl volume{control_id::Volume, 195, 211, 0, 32};
    FakePanel panel;
    RasterSurface pane;
};

// The handle can travel 120 - 20 = 100 pixels, so 16 of 32 gives offset 50 and a left edge at 195
// + 50 = 245. Right edges are exclusive: pixel 264 is handle, 265 is track.
TEST_F(VolumeControlTest, HandleSitsAtItsPosition) {
    volume.showValue(16);
    volume.draw(pane);
    EXPECT_EQ(volume.thumbOffset(), 50);
    EXPECT_EQ(volume.bounds(), (platform::Rect{245, 211, 265, 221}));
    EXPECT_EQ(pane.pixel(244, 215), colour::Track);
    EXPECT_EQ(pane.pixel(245, 215), colour::Handle);
    EXPECT_EQ(pane.pixel(264, 215), colour::Handle);
    EXPECT_EQ(pane.pixel(265, 215), colour::Track);

    volume.showValue(0);
    volume.draw(pane);
    EXPECT_EQ(volume.thumbOffset(), 0);
    EXPECT_EQ(pane.pixel(245, 215), colour::Track);
    volume.showValue(32);
    volume.draw(pane);
    EXPECT_EQ(volume.thumbOffset(), 100);
}

TEST_F(VolumeControlTest, DragToMapsThePointerOntoTheRange) {
    struct Case {
        int dx;
        int expected;
    };
    // trunc(33 * (dx - 10) / 100), clamped to 0..32.
    for (Case c : {Case{60, 16}, Case{0, 0}, Case{10, 0}, Case{13, 0}, Case{14, 1}, Case{110, 32}, Case{200, 32}}) {
        // None of the cases expects 5, so a drag that did nothing would fail. For dx 14, 33 * 4 /
        // 100 = 1.32 truncates to 1; for dx 110, 33 is clamped to 32.
        volume.showValue(5);
        volume.dragTo(c.dx);
        EXPECT_EQ(volume.position(), c.expected) << c.dx;
    }
    panel.sentValues.clear();
    volume.showValue(16);
    EXPECT_EQ(volume.dragTo(60), 0);
    EXPECT_TRUE(panel.sentValues.empty());
    EXPECT_EQ(volume.dragTo(0), 1);
    EXPECT_EQ(panel.sentValues, (std::vector<std::pair<int, int>>{{control_id::Volume, 0}}));
}

TEST_F(VolumeControlTest, StepsWhileEngagedStopAtTheEnds) {
    volume.showValue(31);
    EXPECT_EQ(volume.stepNext(), 0);
    volume.takeFocus(FocusDirection::Forward);
    volume.activate();
    EXPECT_EQ(volume.stepNext(), 1);
    // Already at 32, the step still returns 1 but sends nothing, hence the single entry below.
    EXPECT_EQ(volume.stepNext(), 1);
    EXPECT_EQ(volume.position(), 32);
    EXPECT_EQ(panel.sentValues, (std::vector<std::pair<int, int>>{{control_id::Volume, 32}}));
    volume.showValue(0);
    EXPECT_EQ(volume.stepPrevious(), 1);
    EXPECT_EQ(volume.position(), 0);
}

TEST_F(VolumeControlTest, ValuesOutsideTheRangeAreIgnored) {
    volume.showValue(20);
    volume.showValue(33);
    volume.showValue(-1);
    volume.showValue(32768);
    EXPECT_EQ(volume.position(), 20);
}

TEST_F(VolumeControlTest, HandleBitmapByStateAndCornerRestoredOffTheMainMenu) {
    pane.clearLog();
    volume.invalidate();
    volume.draw(pane);
    EXPECT_EQ(pane.bitmapsDrawn(), (std::vector<int>{res::kVolumeTrack, res::kVolumeHandleNormal}));

    panel.menuButtonShown = true;
    volume.takeFocus(FocusDirection::Forward);
    // Wiping the pane exposes the edge of the restored background: in row 203 it starts at x 190,
    // 5 pixels left of the slider.
    pane.clear();
    pane.clearLog();
    volume.draw(pane);
    EXPECT_EQ(pane.bitmapsDrawn(),
              (std::vector<int>{res::kPanelBackground, res::kVolumeTrack, res::kVolumeHandleFocused}));
    EXPECT_EQ(pane.pixel(190, 203), colour::Background);
    EXPECT_EQ(pane.pixel(189, 203), RasterSurface::Unpainted);

    volume.activate();
    pane.clearLog();
    volume.draw(pane);
    EXPECT_EQ(pane.bitmapsDrawn().back(), res::kVolumeHandleEngaged);
}

} // namespace
} // namespace tarvo
