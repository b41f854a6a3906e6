/*
 * Draws the passive parts of a page (titles, frames, line sets and labels) on a RasterSurface and
 * reads back pixels and recorded texts. Each test builds a widget, draws it once and compares
 * rectangles, colours and text formats with values worked out from the constructor arguments.
 * Pixels just outside a shape must still be Unpainted, which shows where it ends. Rectangles
 * exclude their right and bottom edges.
 */
#include <gtest/gtest.h>

#include <array>

#include "widgets/frame.h"
#include "widgets/label.h"
#include "widgets/line_set.h"
#include "widgets/page_title.h"
#include "widgets/panel_palette.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

using test::RasterSurface;

TEST(PageTitle, TopLevelTitleSitsInAGapOfTheRule) {
    RasterSurface pane;
    PageTitle title("Schedule", 0, 0);
    title.draw(pane);
    // 8 characters of 6 pixels: 48 wide, centred between 0 and 320.
    const auto* text = pane.findText("Schedule");
    ASSERT_NE(text, nullptr);
    // The rule keeps 15 pixels clear of the text and of the page edges: 136 - 15 = 121 ends the
    // left part, 184 + 15 = 199 starts the right part and 320 - 15 = 305 ends it.
    EXPECT_EQ(text->rect, (platform::Rect{136, 4, 184, 17}));
    EXPECT_EQ(text->colour, PanelPalette::PaleCyan);
    // Rules at y = 10 from 15 to 121 and from 199 to 305.
    EXPECT_EQ(pane.pixel(15, 10), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(121, 11), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(14, 10), RasterSurface::Unpainted);
    // Past the right ends the probes stand two pixels off, at 123 and 307, because a line two
    // pixels thick can cover one more column.
    EXPECT_EQ(pane.pixel(123, 10), RasterSurface::Unpainted);
    EXPECT_EQ(pane.pixel(198, 10), RasterSurface::Unpainted);
    EXPECT_EQ(pane.pixel(199, 10), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(305, 10), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(307, 10), RasterSurface::Unpainted);
    EXPECT_FALSE(title.isDirty());
    // A title is for display only: even after drawing it is disabled and has empty bounds.
    EXPECT_FALSE(title.isEnabled());
    EXPECT_TRUE(title.bounds().isEmpty());
}

TEST(PageTitle, SubPageTitleIsABar) {
    RasterSurface pane;
    PageTitle title("Wideband AGC", 0, 1);
    title.draw(pane);
    EXPECT_EQ(pane.pixel(0, 0), PanelPalette::PanelBlue);
    EXPECT_EQ(pane.pixel(319, 23), PanelPalette::PanelBlue);
    EXPECT_EQ(pane.pixel(10, 24), RasterSurface::Unpainted);
    const auto* text = pane.findText("Wideband AGC");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect, (platform::Rect{0, 0, 320, 24}));
    EXPECT_EQ(text->colour, PanelPalette::TitleWhite);
    // The mask picks out the two centring flags, so other format flags may be set without failing
    // the check.
    EXPECT_EQ(text->format & (platform::TextCentre | platform::TextVCentre),
              platform::TextCentre | platform::TextVCentre);

    // The message box's title: at the frame's corner, as wide as the frame.
    PageTitle boxTitle("Tarvo", 20, 20, 1, 280);
    // The frame at x = 20 with width 280 ends at 300, and the bar keeps its height of 24, so it
    // reaches from 20 to 44.
    boxTitle.draw(pane);
    EXPECT_EQ(pane.findText("Tarvo")->rect, (platform::Rect{20, 20, 300, 44}));
}

TEST(Frame, CaptionAboveTheFrameLeftOrCentred) {
    RasterSurface pane;
    Frame left(10, 50, 100, 40, "Output", 0);
    left.draw(pane);
    const auto* text = pane.findText("Output");
    ASSERT_NE(text, nullptr);
    // The caption lies above the frame's top at 50, from 17 pixels above it to 3 pixels above it,
    // and is as wide as the frame.
    EXPECT_EQ(text->rect, (platform::Rect{10, 33, 110, 47}));
    EXPECT_EQ(text->format & (platform::TextCentre | platform::TextRight), 0u);
    EXPECT_EQ(pane.pixel(10, 50), PanelPalette::Silver);
    EXPECT_EQ(pane.pixel(11, 89), PanelPalette::Silver);
    EXPECT_EQ(pane.pixel(50, 70), PanelPalette::PanelBlue);
    EXPECT_EQ(pane.pixel(110, 70), RasterSurface::Unpainted);

    Frame centred(150, 50, 100, 40, "BS-412", 1);
    centred.draw(pane);
    EXPECT_NE(pane.findText("BS-412")->format & platform::TextCentre, 0u);

    Frame box(20, 20, 280, 140, nullptr, 0, 0, platform::Colour{20, 63, 116});
    // Clears the captions recorded for the two earlier frames; otherwise the check that a null
    // caption writes no text could not pass.
    pane.clearLog();
    box.draw(pane);
    EXPECT_TRUE(pane.texts().empty());
    EXPECT_EQ(pane.pixel(100, 100), (platform::Colour{20, 63, 116}));
}

// Points are taken in pairs, each pair being one segment, so the third point has no partner and is
// dropped.
TEST(LineSet, DrawsSeparateSegmentsAndIgnoresAnOddPoint) {
    RasterSurface pane;
    const std::array<platform::Point, 3> points{{{10, 10}, {30, 10}, {50, 50}}};
    LineSet lines(points, 2, PanelPalette::PaleCyan);
    lines.draw(pane);
    EXPECT_EQ(pane.pixel(10, 10), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(30, 11), PanelPalette::PaleCyan);
    // From x = 10 to 30 are 21 columns in two rows, 42 pixels, and the thick line adds 2 more at
    // its ends. A segment to the third point would raise the count.
    EXPECT_EQ(pane.count({0, 0, 320, 240}, PanelPalette::PaleCyan), 21 * 2 + 2);
    EXPECT_EQ(pane.pixel(50, 50), RasterSurface::Unpainted);

    const LinePoint table[] = {{3, 108}, {52, 108}, {55, 83}, {111, 83}};
    LineSet fromTable(table, 4, 1, platform::Colour::fromBgr(0xFFFF9F));
    EXPECT_EQ(fromTable.pointCount(), 4);
    RasterSurface other;
    fromTable.draw(other);
    EXPECT_EQ(other.pixel(3, 108), PanelPalette::PaleCyan);
    EXPECT_EQ(other.pixel(111, 83), PanelPalette::PaleCyan);
    // This pixel lies almost on the straight line from (52, 108) to (55, 83), so it would be
    // painted if the two segments were joined.
    EXPECT_EQ(other.pixel(53, 100), RasterSurface::Unpainted);
}

TEST(Label, DrawsItsTextInSilverInItsBox) {
    RasterSurface pane;
    Label label("Input gain", 12, 30);
    label.draw(pane);
    const auto* text = pane.findText("Input gain");
    ASSERT_NE(text, nullptr);
    // The text box has a fixed size of 700 by 300, larger than the pane, so it does not depend on
    // the length of the text: 12 + 700 = 712 and 30 + 300 = 330.
    EXPECT_EQ(text->rect, (platform::Rect{12, 30, 712, 330}));
    EXPECT_EQ(text->format, static_cast<unsigned>(platform::TextSingleLine));
    EXPECT_EQ(text->colour, PanelPalette::Silver);
    // The record is emptied so that the second draw is judged alone; the first draw cleared the
    // mark, and an unmarked label must not be painted again.
    pane.clearLog();
    label.draw(pane); // not marked: nothing
    EXPECT_TRUE(pane.texts().empty());
}

} // namespace
} // namespace tarvo
