/*
 * Checks a rotary knob that turns steps, drags and shown values into a position from 0 to its
 * maximum, and draws it as a pointer on a face with a caption and a value label. Steps count once
 * the knob has the focus and is activated; changes made by the user are sent to a fake panel,
 * while values set through showValue() are not. The drawing tests sample pixels and the log of
 * texts and bitmaps on a raster surface.
 */
#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "widgets/knob.h"

#include <gtest/gtest.h>

#include <array>

#include "widgets/panel_palette.h"
#include "widgets/support/fake_panel.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

using test::FakePanel;
using test::RasterSurface;

class KnobTest : public ::testing::Test {
protected:
    void SetUp() override { pane.addStandardBitmaps(); }
    // The position (100, 100) is the base of the coordinates in the drawing tests. The 15 labels
    // match a maximum of 14, one for each position from 0.
    Knob make(int maxPosition, int noFrame = 0) {
        return Knob(control_id::WidebandAgcDrive, 100, 100, "Gain", maxPosition, noFrame, ValueLabels(labels), 0);
    }
    static constexpr std::array<const char*, 15> labels{"0", "1", "2",  "3",  "4",  "5",  "6", "7",
                                                        "8", "9", "10", "11", "12", "13", "14"};
    FakePanel panel;
    RasterSurface pane;
};

TEST_F(KnobTest, StepsMoveOnlyWhileEngagedAndSendEachChange) {
    Knob k = make(14);
    k.setPage(&panel);
    k.takeFocus(FocusDirection::Forward);
    // Focus alone isn't enough: the step is left unused and nothing is sent, so the first value
    // recorded below is 1.
    EXPECT_EQ(k.stepNext(), 0);
    k.activate();
    EXPECT_EQ(k.stepNext(), 1);
    EXPECT_EQ(k.stepNext(), 1);
    EXPECT_EQ(k.stepPrevious(), 1);
    EXPECT_EQ(panel.sentValues, (std::vector<std::pair<int, int>>{{control_id::WidebandAgcDrive, 1},
                                                                  {control_id::WidebandAgcDrive, 2},
                                                                  {control_id::WidebandAgcDrive, 1}}));
    EXPECT_EQ(k.position(), 1);
}

TEST_F(KnobTest, StepAtTheTopIsConsumedButSendsNothing) {
    Knob k(control_id::LimiterMixSuperLow, 40, 60, "Super Low", 150, 0, {}, 0);
    k.setPage(&panel);
    k.showValue(150);
    k.takeFocus(FocusDirection::Forward);
    k.activate();
    // The result 1 says that the engaged knob used the step, even though its position can't
    // change. An unchanged position isn't sent again.
    EXPECT_EQ(k.stepNext(), 1);
    EXPECT_TRUE(panel.sentValues.empty());
    k.showValue(0);
    EXPECT_EQ(k.stepPrevious(), 1);
    EXPECT_TRUE(panel.sentValues.empty());
}

TEST_F(KnobTest, ShowValueClampsSoAStepNeverJumpsFromAnUnknownValue) {
    Knob k = make(14);
    k.setPage(&panel);
    // Values outside 0 to 14 are held at the nearer end. The step after -5 therefore starts from 0
    // and sends 1, not -4.
    k.showValue(32768);
    EXPECT_EQ(k.position(), 14);
    k.showValue(-5);
    EXPECT_EQ(k.position(), 0);
    k.takeFocus(FocusDirection::Forward);
    k.activate();
    k.stepNext();
    EXPECT_EQ(panel.sentValues.back(), std::make_pair(control_id::WidebandAgcDrive, 1));
    EXPECT_TRUE(panel.sentValues.size() == 1);
}

TEST_F(KnobTest, DragNeedsStepSizePixelsPerStep) {
    struct Case {
        int maxPosition;
        int stepSize;
    };
    // The expected sizes fit 100 / maxPosition, truncated and at least 1: 100 / 14 gives 7, and
    // 100 / 150 would give 0 but must be 1.
    for (Case c : {Case{10, 10}, Case{100, 1}, Case{150, 1}, Case{14, 7}}) {
        Knob k = make(c.maxPosition);
        EXPECT_EQ(k.dragStepSize(), c.stepSize) << c.maxPosition;
    }

    Knob k = make(14); // 7 pixels a step
    k.setPage(&panel);
    k.showValue(5);
    int lastX = 50;
    // From 50 to 56 is 6 pixels, less than a step, so lastX stays and the distance keeps adding
    // up. At 57 it reaches 7, which makes one step and moves lastX to the pointer.
    EXPECT_EQ(k.drag(56, lastX), 0);
    EXPECT_EQ(lastX, 50);
    EXPECT_EQ(k.drag(57, lastX), 1);
    EXPECT_EQ(k.position(), 6);
    EXPECT_EQ(lastX, 57);
}

TEST_F(KnobTest, DragOfTwentyFivePixelsAtStepTenMovesTwoAndDropsTheRest) {
    std::array<const char*, 11> eleven{};
    Knob k(control_id::WidebandAgcDrive, 100, 100, "Gain", 10, 0, ValueLabels(eleven), 0);
    k.setPage(&panel);
    k.showValue(3);
    int lastX = 10;
    // 25 / 10 makes two steps, 3 to 5, and lastX goes to 35 rather than 30, so the 5 pixels left
    // over don't count towards the next move. From 35 to 15 is then 20 pixels, two steps back to
    // 3.
    EXPECT_EQ(k.drag(35, lastX), 1);
    EXPECT_EQ(k.position(), 5);
    EXPECT_EQ(lastX, 35);
    EXPECT_EQ(k.drag(30, lastX), 0); // 5 pixels back: less than a step
    EXPECT_EQ(k.drag(15, lastX), 1);
    EXPECT_EQ(k.position(), 3);
    // A move past the end still takes last x along.
    k.showValue(10);
    lastX = 0;
    EXPECT_EQ(k.drag(40, lastX), 0);
    EXPECT_EQ(lastX, 40);
}

TEST_F(KnobTest, PointerAnglesSweepThreeHundredDegrees) {
    Knob k = make(14);
    // The angle is 120 + 300 * position / maxPosition degrees, so 7 of 14 gives 270. With y
    // growing downwards 270 points up. For position 0, a centre of (111, 111) and a length of 11
    // give 111 - 5.5 = 105.5 and 111 + 9.5 = 120.5, cut to (105, 120).
    EXPECT_DOUBLE_EQ(k.pointerAngle(0), 120.0);
    EXPECT_DOUBLE_EQ(k.pointerAngle(7), 270.0);
    EXPECT_DOUBLE_EQ(k.pointerAngle(14), 420.0);
    // Lower left, straight up, lower right; coordinates truncated.
    EXPECT_EQ(k.pointerEnd(0), (platform::Point{105, 120}));
    EXPECT_EQ(k.pointerEnd(7).y, 100);
    EXPECT_EQ(k.pointerEnd(14), (platform::Point{116, 120}));
}

TEST_F(KnobTest, PointerIsDrawnOnTheFaceAndTheGhostShowsTheStartPosition) {
    Knob k = make(14);
    k.setPage(&panel);
    k.showValue(7);
    k.draw(pane);
    // Straight up from the centre (111, 111) to the top of the face.
    for (int y = 100; y <= 105; ++y) EXPECT_EQ(pane.pixel(110, y), platform::kBlack) << y;
    for (int y = 106; y <= 111; ++y) EXPECT_EQ(pane.pixel(111, y), platform::kBlack) << y;
    EXPECT_EQ(pane.pixel(104, 104), test::bitmap_colour::KnobFace);

    k.takeFocus(FocusDirection::Forward);
    k.activate();
    k.stepNext();
    k.stepNext();
    k.stepNext(); // 7 -> 10
    k.draw(pane);
    // The ghost marks position 7, where the change began. It is sampled near its own end, away
    // from the pointer at 10.
    const platform::Point ghost = k.pointerEnd(7);
    EXPECT_EQ(pane.pixel(ghost.x, ghost.y + 2), PanelPalette::Silver);
    const platform::Point now = k.pointerEnd(10);
    EXPECT_EQ(pane.pixel(now.x, now.y), platform::kBlack);
    ASSERT_NE(pane.findText("10"), nullptr);
    EXPECT_EQ(pane.findText("10")->colour, platform::kBlack);

    k.activate(); // released: the ghost stays
    k.draw(pane);
    EXPECT_EQ(pane.pixel(ghost.x, ghost.y + 2), PanelPalette::Silver);
    // Showing a value makes it the new start position, so the ghost goes away even though the
    // pointer is already at 10.
    k.showValue(10);
    k.draw(pane);
    EXPECT_EQ(pane.pixel(ghost.x, ghost.y + 2), test::bitmap_colour::KnobFace);
}

TEST_F(KnobTest, ValueLabelColourAndBitmapByState) {
    Knob k = make(14);
    k.setPage(&panel);
    k.showValue(10);
    k.draw(pane);
    const auto* label = pane.findText("10");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->colour, PanelPalette::Amber);
    // 59-pixel box centred under the face: left = 100 - 29 + 11.
    EXPECT_EQ(label->rect, (platform::Rect{82, 126, 141, 140}));

    k.takeFocus(FocusDirection::Forward);
    k.activate();
    // Clearing the log makes sure that the texts and bitmaps found below come from the next draw
    // and not from the one before.
    pane.clearLog();
    k.draw(pane);
    EXPECT_EQ(pane.findText("10")->colour, PanelPalette::DarkRed);
    EXPECT_NE(std::find(pane.bitmapsDrawn().begin(), pane.bitmapsDrawn().end(), res::kValueLabelEngaged),
              pane.bitmapsDrawn().end());
    EXPECT_NE(std::find(pane.bitmapsDrawn().begin(), pane.bitmapsDrawn().end(), res::kKnobFaceEngaged),
              pane.bitmapsDrawn().end());

    k.setEnabled(false);
    pane.clearLog();
    k.draw(pane);
    EXPECT_EQ(pane.findText("10")->colour, PanelPalette::LightGrey);
    EXPECT_EQ(pane.findText("Gain")->colour, PanelPalette::Grey);
}

TEST_F(KnobTest, TallLabelBoxDoublesTheBackground) {
    Knob k(control_id::OutputLevelLeft, 100, 100, "Pre-emph", 3, 0, {}, 28);
    k.draw(pane);
    // The second copy of the background starts 15 pixels below the first, so this sample 5 pixels
    // into it would miss a single one.
    EXPECT_EQ(pane.pixel(82, 126 + 15 + 5), test::bitmap_colour::Other);
    EXPECT_EQ(std::count(pane.bitmapsDrawn().begin(), pane.bitmapsDrawn().end(), res::kValueLabel), 2);
}

TEST_F(KnobTest, FrameAndCaptionPlacement) {
    Knob framed = make(14);
    framed.draw(pane);
    // The frame (77, 95, 146, 146): filled PanelBlue, Silver outline.
    EXPECT_EQ(pane.pixel(77, 95), PanelPalette::Silver);
    // The right and bottom edges of a rectangle lie outside it, so the last outline pixel of a
    // frame ending at 146 is at 145.
    EXPECT_EQ(pane.pixel(145, 145), PanelPalette::Silver);
    EXPECT_EQ(pane.pixel(80, 98), PanelPalette::PanelBlue);
    const platform::Rect framedCaption = pane.findText("Gain")->rect;

    RasterSurface bare;
    bare.addStandardBitmaps();
    Knob noFrame = make(14, 1);
    noFrame.draw(bare);
    EXPECT_EQ(bare.pixel(77, 95), RasterSurface::Unpainted);
    const platform::Rect caption = bare.findText("Gain")->rect;
    EXPECT_EQ(caption.top, framedCaption.top + 5);
    EXPECT_EQ(caption.bottom, 97); // y - 3
}

TEST_F(KnobTest, FocusRedrawsOnlyTheOutline) {
    Knob k = make(14);
    k.draw(pane);
    // The mark shows how much a draw repaints: it survives a change of focus or value, and goes
    // once invalidate() has asked for a full repaint.
    pane.fillRect({80, 98, 90, 99}, {1, 1, 1}); // a mark inside the frame
    k.takeFocus(FocusDirection::Forward);
    k.draw(pane);
    EXPECT_EQ(pane.pixel(77, 95), PanelPalette::Amber);
    EXPECT_EQ(pane.pixel(85, 98), (platform::Colour{1, 1, 1}));
    k.showValue(3);
    k.draw(pane);
    EXPECT_EQ(pane.pixel(85, 98), (platform::Colour{1, 1, 1}));
    k.invalidate();
    k.draw(pane);
    EXPECT_EQ(pane.pixel(85, 98), PanelPalette::PanelBlue);
}

TEST_F(KnobTest, LabelsOutsideTheListAreEmpty) {
    Knob k(control_id::WidebandAgcDrive, 0, 0, "x", 20, 0, ValueLabels(labels), 0);
    // The knob has positions up to 20 but the list ends at 14, so the lookup has to check both
    // ends before it reads a label.
    EXPECT_STREQ(k.labelOf(14), "14");
    EXPECT_STREQ(k.labelOf(15), "");
    EXPECT_STREQ(k.labelOf(-1), "");
    Knob none(control_id::WidebandAgcDrive, 0, 0, "x", 20, 0, {}, 0);
    EXPECT_STREQ(none.labelOf(3), "");
}

TEST_F(KnobTest, BoundsCoverTheWholeFrame) {
    Knob k = make(14);
    k.draw(pane);
    EXPECT_EQ(k.bounds(), (platform::Rect{77, 95, 146, 146}));
}

} // namespace
} // namespace tarvo
