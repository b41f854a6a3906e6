/*
 * Draws the bar, gain and band meters and the status bar on a RasterSurface and checks the pixels,
 * the logged bitmaps and texts, and the state the widgets report. A meter takes a reading through
 * showValue and paints it in draw, where the bar follows at once and the marker dot glides after
 * it by five percent of the remaining gap. Each draw therefore advances the glide, and the number
 * of draw calls in a test decides the expected marker value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "widgets/band_meter.h"
#include "widgets/bar_meter.h"
#include "widgets/gain_meter.h"
#include "widgets/panel_palette.h"
#include "widgets/status_bar.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

using test::RasterSurface;
namespace colour = test::bitmap_colour;

// Bounding box of the pixels of colour c inside r; empty when none.
platform::Rect extentOf(const RasterSurface& s, const platform::Rect& r, platform::Colour c) {
    // The box starts inside out, so the first matching pixel sets all four edges through min and
    // max. Right and bottom are exclusive: a single pixel at 5,7 gives 5,7,6,8.
    platform::Rect e{r.right, r.bottom, r.left, r.top};
    bool any = false;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (s.pixel(x, y) == c) {
                any = true;
                e = {std::min(e.left, x), std::min(e.top, y), std::max(e.right, x + 1), std::max(e.bottom, y + 1)};
            }
    return any ? e : platform::Rect{};
}

// gtest builds a new fixture for each test, so both panes start unpainted.
class MetersTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane.addStandardBitmaps();
        // A second pane whose marker dots draw nothing, to see the whole bar.
        bare.addStandardBitmaps();
        // These come after the standard bitmaps so that the empty ones stand under the two marker
        // ids.
        bare.addBitmap(res::kMarkerNormal, 0, 0, colour::NormalDot);
        bare.addBitmap(res::kMarkerWarning, 0, 0, colour::OverDot);
    }
    RasterSurface pane;
    RasterSurface bare;
};

TEST_F(MetersTest, BarMeterLitExtentAtBothEndsOfTheScale) {
    BarMeter top(control_id::InputMeterLeft, 79, 11, 63, 0, 1);
    top.showValue(63);
    top.draw(bare);
    // Full scale lights 222 pixels, while 0 still lights two, 79 and 80, with the background
    // starting at 81.
    EXPECT_EQ(extentOf(bare, {79, 11, 304, 17}, colour::MeterBar), (platform::Rect{79, 11, 79 + 222, 17}));

    BarMeter bottom(control_id::OutputMeterLeft, 79, 55, 63, 0, 0);
    bottom.draw(bare); // starts at 0
    EXPECT_EQ(extentOf(bare, {79, 55, 304, 61}, colour::MeterBar), (platform::Rect{79, 55, 81, 61}));
    EXPECT_EQ(bare.pixel(81, 58), colour::MeterBackground);
}

TEST_F(MetersTest, BarMeterMarkerSitsAtTheReading) {
    BarMeter meter(control_id::InputMeterLeft, 79, 11, 63, 0, 1);
    meter.showValue(63);
    meter.draw(pane);
    // The six-pixel dot is centred on the end of the bar: 222 - 3 = 219 at full scale, and 2 - 3 =
    // -1 at 0.
    EXPECT_EQ(extentOf(pane, {70, 0, 320, 30}, colour::OverDot), (platform::Rect{79 + 219, 11, 79 + 225, 17}));

    // At 0 the dot starts one pixel left of the meter and is cut off there.
    BarMeter low(control_id::InputMeterRight, 79, 24, 63, 0, 1);
    low.draw(pane);
    EXPECT_EQ(extentOf(pane, {70, 20, 320, 40}, colour::NormalDot), (platform::Rect{79, 24, 84, 30}));
    EXPECT_EQ(pane.pixel(78, 26), RasterSurface::Unpainted);
}

TEST_F(MetersTest, BarMeterMarkerFallsBackFivePercentPerRedrawAndChangesDot) {
    BarMeter meter(control_id::InputMeterLeft, 79, 11, 63, 0, 1);
    meter.showValue(63);
    meter.draw(pane);
    meter.showValue(0);
    meter.draw(pane);
    // One redraw takes five percent off the gap to the reading: 63 * 0.95 = 59.85, and the next
    // gives 56.8575.
    EXPECT_NEAR(meter.markerValue(), 59.85, 1e-9);
    // The bar follows at once while the dot hangs above it.
    EXPECT_EQ(extentOf(pane, {79, 11, 304, 17}, colour::MeterBar), (platform::Rect{79, 11, 81, 17}));
    // markerPos counts back from the far end of the 225-pixel meter, and 3 is half the dot's
    // width.
    const int x = 79 + 225 - 3 - meter.markerPos();
    EXPECT_EQ(extentOf(pane, {70, 0, 320, 30}, colour::OverDot), (platform::Rect{x, 11, x + 6, 17}));

    meter.draw(pane);
    EXPECT_NEAR(meter.markerValue(), 56.8575, 1e-9);
    // Two redraws have been made since the reading fell, so n starts at 3 and is the exponent of
    // the decay.
    for (int n = 3; n <= 8; ++n) {
        meter.draw(pane);
        EXPECT_NEAR(meter.markerValue(), 63 * std::pow(0.95, n), 1e-9);
        // 44.18 after seven redraws is still above 42; 41.97 after eight is not.
        EXPECT_EQ(meter.markerBitmap(), n < 8 ? res::kMarkerWarning : res::kMarkerNormal) << n;
    }
}

TEST_F(MetersTest, RepeatedReadingDoesNotRestartTheGlide) {
    BarMeter meter(control_id::OutputMeterLeft, 79, 55, 63, 0, 0);
    meter.showValue(50);
    meter.draw(pane);
    meter.showValue(10);
    for (int i = 0; i < 100; ++i) {
        // If a repeated reading restarted the glide, the dot would not come down. It has to close
        // the gap of 40 as if undisturbed, ending near 10.24.
        meter.showValue(10);
        meter.draw(pane);
    }
    EXPECT_NEAR(meter.markerValue(), 10 + 40 * std::pow(0.95, 100), 1e-9);
    EXPECT_EQ(meter.markerBitmap(), res::kMarkerNormal); // no warning colour on output meters
}

TEST_F(MetersTest, ReadingsAreMaskedAndTheOverBitKept) {
    GainMeter meter(control_id::GainMeterWideband, 37, 109, 63, 0);
    // The low six bits are the level and bit 64 is the over flag, so 84 gives level 20 with the
    // flag set. 255 gives 63, its bit 128 being dropped.
    meter.showValue(64 + 20);
    EXPECT_EQ(meter.target(), 20);
    EXPECT_EQ(meter.overFlag(), 64);
    meter.draw(pane);
    EXPECT_EQ(meter.markerBitmap(), res::kMarkerWarning);
    meter.showValue(255);
    EXPECT_EQ(meter.target(), 63);
    // The flag goes with the next reading that lacks bit 64, and the dot is back to normal after
    // the following draw.
    meter.showValue(20);
    meter.draw(pane);
    EXPECT_EQ(meter.markerBitmap(), res::kMarkerNormal);
}

TEST_F(MetersTest, BandMeterShowsSixtyThreeMinusTheReading) {
    BandMeter band(control_id::BandMeterSuperLow, 147, 109, 63, 0, 0);
    band.showValue(10);
    EXPECT_EQ(band.target(), 53);
    band.draw(bare);
    EXPECT_EQ(extentOf(bare, {147, 109, 153, 210}, colour::MeterBar), (platform::Rect{147, 109, 153, 109 + 18}));
    EXPECT_EQ(band.markerBitmap(), res::kMarkerNormal);

    // 74 is 64 + 10: the same level, so the bar stays at 63 - 10 = 53 and 18 pixels, and only the
    // dot changes. markerBitmap tells which dot was chosen even though it is invisible on this
    // pane.
    band.showValue(74);
    EXPECT_EQ(band.target(), 53);
    band.draw(bare);
    EXPECT_EQ(extentOf(bare, {147, 109, 153, 210}, colour::MeterBar), (platform::Rect{147, 109, 153, 109 + 18}));
    EXPECT_EQ(band.markerBitmap(), res::kMarkerWarning);
}

// Both bars hang from the top and get shorter as the shown value rises. The gain meter shows 10 as
// it is and lights 83 pixels; the band meter shows 53 and lights 18.
TEST_F(MetersTest, GainMeterAndBandMeterGivenTheSameReading) {
    GainMeter gain(control_id::SuperLowLimiterMeter, 35, 69, 63, 0);
    BandMeter band(control_id::BandMeterSuperLow, 147, 109, 63, 0, 0);
    gain.showValue(10);
    band.showValue(10);
    gain.draw(bare);
    band.draw(bare);
    EXPECT_EQ(extentOf(bare, {35, 69, 41, 170}, colour::MeterBar).height(), 83);
    EXPECT_EQ(extentOf(bare, {147, 109, 153, 210}, colour::MeterBar).height(), 18);

    // With the dots: the gain meter's dot is centred on the end of its bar.
    gain.draw(pane);
    EXPECT_EQ(extentOf(pane, {35, 69, 41, 170}, colour::NormalDot), (platform::Rect{35, 69 + 80, 41, 69 + 86}));
}

// A smaller shown value is a deeper reduction, so the marker jumps down to it but glides up. From
// 13 towards 53 one draw covers five percent of 40, giving 15.
TEST_F(MetersTest, BandMeterMarkerHoldsTheDeepestReductionAndRecovers) {
    BandMeter band(control_id::BandMeterLow, 171, 109, 63, 0, 0);
    band.showValue(50); // shows 13
    band.draw(pane);
    band.showValue(10); // shows 53: the marker glides after the bar
    band.draw(pane);
    EXPECT_NEAR(band.markerValue(), 15.0, 1e-9);
    band.showValue(60); // shows 3: the marker jumps with it
    band.draw(pane);
    EXPECT_DOUBLE_EQ(band.markerValue(), 3.0);
}

TEST_F(MetersTest, BandMeterWithoutBarIsOnlyADotAndHiddenOnesDrawNothing) {
    // With 1 as its last argument the meter has no bar; after a single draw its dot stands at 63 -
    // 30 = 33.
    BandMeter dot(control_id::BandMeterClip, 299, 109, 63, 0, 1);
    EXPECT_EQ(dot.target(), 0);
    dot.showValue(30);
    dot.draw(pane);
    EXPECT_EQ(pane.count({299, 109, 305, 210}, colour::MeterBar), 0);
    EXPECT_DOUBLE_EQ(dot.markerValue(), 33.0);

    BandMeter hidden(control_id::BandMeterMid, 195, 109, 63, 0, 0);
    hidden.setShown(false);
    // The log is emptied first because the other meter has already drawn on this pane.
    pane.clearLog();
    hidden.draw(pane);
    EXPECT_TRUE(pane.bitmapsDrawn().empty());
}

// A draw that leaves the bar and the dot where they are writes nothing; the
// glide still advances, and invalidate or a return from hiding writes again.
TEST_F(MetersTest, MetersWriteThePaneOnlyWhenTheBarOrTheDotMoves) {
    GainMeter gain(control_id::GainMeterWideband, 37, 109, 63, 0);
    gain.draw(pane);
    EXPECT_FALSE(pane.bitmapsDrawn().empty()) << "the first draw writes the meter";
    pane.clearLog();
    gain.draw(pane);
    EXPECT_TRUE(pane.bitmapsDrawn().empty()) << "nothing moved";
    EXPECT_TRUE(gain.isDirty()) << "meters stay marked";
    EXPECT_FALSE(gain.isEnabled());

    // One draw and what may happen before it; writes tells whether that draw has to put bitmaps on
    // the pane.
    struct Step {
        const char* what;
        int reading; // -1: none
        bool invalidate;
        bool writes;
    };
    // The steps share one meter and depend on their order. The meter starts at 63, so the first
    // step is no change, and the last one changes it back from 20.
    const Step steps[] = {
        {"the same reading again", 63, false, false}, {"a new reading", 20, false, true},
        {"no new reading", -1, false, false},         {"painted over", -1, true, true},
        {"the reading back", 63, false, true},
    };
    for (const Step& s : steps) {
        if (s.reading >= 0) gain.showValue(s.reading);
        if (s.invalidate) gain.invalidate();
        // Emptied just before the draw, so that only this draw's bitmaps count.
        pane.clearLog();
        gain.draw(pane);
        EXPECT_EQ(!pane.bitmapsDrawn().empty(), s.writes) << s.what;
    }

    // A falling level: the dot glides down at every draw, written while it
    // moves by whole pixels, until it rests on the bar.
    BarMeter bar(control_id::InputMeterLeft, 79, 11, 63, 0, 1);
    bar.showValue(63);
    bar.draw(pane);
    bar.showValue(0);
    int writes = 0;
    int lastWrite = 0;
    // The gap shrinks to 63 * 0.95^400, under a millionth, so the dot comes to rest well within
    // the loop. Many late draws move it by less than a pixel and must write nothing.
    for (int i = 1; i <= 400; ++i) {
        pane.clearLog();
        bar.draw(pane);
        if (!pane.bitmapsDrawn().empty()) {
            ++writes;
            lastWrite = i;
        }
    }
    EXPECT_GT(writes, 20) << "the glide is shown";
    EXPECT_LT(lastWrite, 400) << "a resting dot is not written again";

    BandMeter band(control_id::BandMeterMid, 195, 109, 63, 0, 0);
    band.draw(pane);
    band.setShown(false);
    // The draw while hidden must not leave the meter believing that the pane still shows it: the
    // value has not changed, yet the next draw has to write.
    band.draw(pane);
    band.setShown(true);
    pane.clearLog();
    band.draw(pane);
    EXPECT_FALSE(pane.bitmapsDrawn().empty()) << "shown again, it writes itself whole";
}

// Follows the status bar from its initial texts through drawing and reset to an overlong text.
TEST(StatusBar, TextsCutResetAndDrawing) {
    RasterSurface pane;
    pane.addStandardBitmaps();
    StatusBar status;
    EXPECT_EQ(status.leftText(), "OFF-LINE");
    EXPECT_EQ(status.rightText(), "OFF-LINE");
    EXPECT_EQ(status.kind(), WidgetType::StatusBar);

    status.setLeftText("Preset: Rock *");
    status.setRightText("1:30:07 PM");
    status.draw(pane);
    const auto* left = pane.findText("Preset: Rock *");
    // ASSERT stops the test here, as the pointer is followed on the next line.
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->rect, (platform::Rect{7, 226, 320, 246}));
    EXPECT_EQ(left->colour, PanelPalette::TitleWhite);
    const auto* right = pane.findText("1:30:07 PM");
    ASSERT_NE(right, nullptr);
    // Right-aligned in a box ending at 310, so the text stops ten pixels short of the 320-pixel
    // pane's edge.
    EXPECT_EQ(right->rect, (platform::Rect{7, 226, 310, 246}));
    EXPECT_NE(right->format & platform::TextRight, 0u);
    EXPECT_EQ(pane.pixel(0, 226), colour::Background);
    EXPECT_EQ(pane.pixel(0, 225), RasterSurface::Unpainted);

    status.reset();
    EXPECT_EQ(status.leftText(), "OFF-LINE");
    EXPECT_EQ(status.rightText(), "OFF-LINE");
    // The draw came before the reset, so the restored texts still have to be painted.
    EXPECT_TRUE(status.isDirty());

    // Texts are cut to 31 characters, here in the middle of a word: "Preset: a name that is far
    // long".
    status.setLeftText("Preset: a name that is far longer than thirty-one characters");
    EXPECT_EQ(status.leftText().size(), 31u);
    EXPECT_EQ(status.leftText(), std::string("Preset: a name that is far longer").substr(0, 31));
}

} // namespace
} // namespace tarvo
