/*
 * Drives the button widgets and the check box without a real screen. FakePanel records the pages
 * and values that widgets send, and RasterSurface records bitmaps and texts and lets single pixels
 * be read back. A test gives a widget the focus, activates it and reads the panel's record, or
 * draws it and reads the pane. After a change of state the widget is drawn again before the pane
 * is checked, because the pane shows only what was last drawn.
 */
#include <gtest/gtest.h>

#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"
#include "widgets/button.h"
#include "widgets/check_box.h"
#include "widgets/menu_button.h"
#include "widgets/panel_palette.h"
#include "widgets/support/fake_panel.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

using test::FakePanel;
using test::RasterSurface;

// Each test gets its own panel and pane, so recorded pages, values and drawings do not carry over.
// The standard bitmaps are registered before the test body runs.
class ButtonsTest : public ::testing::Test {
protected:
    void SetUp() override { pane.addStandardBitmaps(); }
    FakePanel panel;
    RasterSurface pane;
};

// The first activation engages the button and returns 1; while it is engaged a second one returns
// 0 and opens nothing, so one page is recorded for two calls.
TEST_F(ButtonsTest, MenuButtonOpensItsPageOnceAndStaysPressed) {
    MenuButton b(page_id::Preset, 56, 92, res::kMenuPresetsNormal, res::kMenuPresetsPressed, res::kMenuPresetsFocused);
    b.setPage(&panel);
    b.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(b.activate(), 1);
    EXPECT_EQ(b.activate(), 0);
    ASSERT_EQ(panel.pagesShown.size(), 1u);
    EXPECT_EQ(panel.pagesShown[0], std::make_pair(page_id::Preset, PageEntry::FromMenu));
    // The page cannot take its focus back nor clear it while pressed.
    b.loseFocus();
    EXPECT_EQ(b.state(), WidgetState::Engaged);
    EXPECT_TRUE(b.takeFocus(FocusDirection::Forward));
    EXPECT_EQ(b.state(), WidgetState::Engaged);
}

TEST_F(ButtonsTest, MenuButtonBitmapByState) {
    MenuButton b(page_id::Preset, 56, 92, res::kMenuPresetsNormal, res::kMenuPresetsPressed, res::kMenuPresetsFocused);
    EXPECT_EQ(b.currentBitmap(), res::kMenuPresetsNormal);
    b.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(b.currentBitmap(), res::kMenuPresetsFocused);
    b.setState(WidgetState::Engaged);
    EXPECT_EQ(b.currentBitmap(), res::kMenuPresetsPressed);
    // Being disabled outranks the state: the pressed bitmap is shown for all three states.
    b.setEnabled(false);
    for (WidgetState s : {WidgetState::Normal, WidgetState::Focused, WidgetState::Engaged}) {
        b.setState(s);
        EXPECT_EQ(b.currentBitmap(), res::kMenuPresetsPressed);
    }
    // A focus bitmap of 0 means there is none, and the focused button falls back to its normal
    // bitmap.
    MenuButton noFocusBitmap(page_id::Process, 0, 0, res::kMenuProcessNormal, res::kMenuProcessPressed, 0);
    noFocusBitmap.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(noFocusBitmap.currentBitmap(), res::kMenuProcessNormal);
}

TEST_F(ButtonsTest, MenuButtonTakesTheSizeOfItsBitmapAndDrawsNothingWithoutOne) {
    // Registers this bitmap with a known size and colour, so that the size taken over by drawing
    // and the painted pixel can both be checked.
    pane.addBitmap(res::kMenuPresetsNormal, 96, 18, {1, 2, 3});
    MenuButton b(page_id::Preset, 56, 92, res::kMenuPresetsNormal, res::kMenuPresetsPressed, res::kMenuPresetsFocused);
    b.draw(pane);
    EXPECT_EQ(b.width(), 96);
    EXPECT_EQ(b.height(), 18);
    EXPECT_EQ(pane.pixel(56, 92), (platform::Colour{1, 2, 3}));
    EXPECT_FALSE(b.isDirty());

    // Without bitmaps the button paints nothing but still takes the focus and opens its page, so
    // an invisible menu button stays usable.
    MenuButton bare(page_id::Schedule, 0, 0, 0, 0, 0);
    pane.clearLog();
    bare.draw(pane);
    EXPECT_TRUE(pane.bitmapsDrawn().empty());
    bare.setPage(&panel);
    EXPECT_TRUE(bare.takeFocus(FocusDirection::Forward));
    EXPECT_EQ(bare.activate(), 1);
    EXPECT_EQ(panel.pagesShown.back().first, page_id::Schedule);
}

// The constructor is given no disabled bitmap. The button derives it from its normal one, so
// medium and wide buttons each need their own match.
TEST_F(ButtonsTest, DisabledBitmapButtonShowsTheDisabledArt) {
    struct Case {
        int normal;
        int expected;
    };
    for (Case c : {Case{res::kButtonMediumNormal, res::kButtonMediumDisabled},
                   Case{res::kButtonWideNormal, res::kButtonWideDisabled}}) {
        Button b(control_id::SaveCurrentButton, "Save", 10, 10, c.normal, c.normal + 1, nullptr, Button::Bitmap);
        b.setEnabled(false);
        EXPECT_EQ(b.currentBitmap(), c.expected) << c.normal;
    }
    Button b(control_id::SaveCurrentButton, "Save", 10, 10, res::kButtonMediumNormal, res::kButtonMediumActive, nullptr,
             Button::Bitmap);
    EXPECT_EQ(b.currentBitmap(), res::kButtonMediumNormal);
    b.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(b.currentBitmap(), res::kButtonMediumActive);
}

// This kind refuses the focus, so takeFocus returns false and the picture stays the same.
TEST_F(ButtonsTest, FixedBitmapIsNeverSelectable) {
    Button b(0, "", 10, 54, res::kGainMeterFrame, res::kGainMeterFrame, nullptr, Button::FixedBitmap);
    EXPECT_FALSE(b.takeFocus(FocusDirection::Forward));
    EXPECT_EQ(b.currentBitmap(), res::kGainMeterFrame);
}

// Drawing while hidden must leave the mark in place. If it were cleared, the button would count as
// already painted although nothing had reached the pane.
TEST_F(ButtonsTest, HiddenButtonDrawsNothingAndStaysMarked) {
    Button b(control_id::ReturnButton, nullptr, 295, 3, res::kPriorScreenNormal, res::kPriorScreenActive, nullptr,
             Button::Bitmap);
    b.setShown(false);
    b.draw(pane);
    EXPECT_TRUE(pane.bitmapsDrawn().empty());
    EXPECT_TRUE(b.isDirty());
    b.setShown(true);
    b.draw(pane);
    EXPECT_EQ(pane.bitmapsDrawn(), std::vector<int>{res::kPriorScreenNormal});
    EXPECT_FALSE(b.isDirty());
}

// The return value does not tell whether the action ran: the second call returns 0 and the action
// is still called. This differs from the menu button, which opens its page once.
TEST_F(ButtonsTest, ActionRunsOnEveryActivation) {
    // Declared before the button because the action keeps a reference to it; it is therefore
    // destroyed after the button.
    std::vector<int> calls;
    Button b(
        control_id::ModifyPresetsButton, "Modify", 10, 10, res::kButtonMediumNormal, res::kButtonMediumActive,
        [&](int id) { calls.push_back(id); }, Button::Bitmap);
    b.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(b.activate(), 1);
    EXPECT_EQ(b.activate(), 0);
    EXPECT_EQ(calls, (std::vector<int>{control_id::ModifyPresetsButton, control_id::ModifyPresetsButton}));
}

// The pane's record is not cleared between the draws, so these checks count on findText giving the
// latest drawing of the caption.
TEST_F(ButtonsTest, CaptionColourFollowsTheState) {
    Button b(1, "OK", 10, 10, res::kButtonMediumNormal, res::kButtonMediumActive, nullptr, Button::Bitmap);
    b.draw(pane);
    ASSERT_NE(pane.findText("OK"), nullptr);
    EXPECT_EQ(pane.findText("OK")->colour, PanelPalette::Amber);
    EXPECT_EQ(pane.findText("OK")->rect, (platform::Rect{10, 11, 75, 30}));
    b.takeFocus(FocusDirection::Forward);
    b.draw(pane);
    EXPECT_EQ(pane.findText("OK")->colour, PanelPalette::DarkRed);
    b.setEnabled(false);
    b.draw(pane);
    EXPECT_EQ(pane.findText("OK")->colour, PanelPalette::LightGrey);
}

TEST_F(ButtonsTest, DrawnButtonFaceAndBevel) {
    // For this kind the two numbers after the position are a width and a height, 40 by 20, where
    // the bitmap kinds take two bitmap ids.
    Button b(1, "Go", 100, 100, 40, 20, nullptr, Button::Drawn);
    b.draw(pane);
    // Box (102, 102, 141, 121): black outline, Silver inside.
    EXPECT_EQ(pane.pixel(103, 110), platform::kBlack);
    // The right edge of the box, 141, is exclusive, so column 140 is the last one of its outline.
    EXPECT_EQ(pane.pixel(140, 110), platform::kBlack);
    EXPECT_EQ(pane.pixel(120, 110), PanelPalette::Silver);
    // The bevel lines at x + 1 and x + 2, the second over the outline.
    EXPECT_EQ(pane.pixel(101, 110), (platform::Colour{160, 140, 38}));
    EXPECT_EQ(pane.pixel(102, 110), (platform::Colour{160, 140, 38}));
    b.takeFocus(FocusDirection::Forward);
    b.draw(pane);
    EXPECT_EQ(pane.pixel(120, 110), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(140, 120), platform::kWhite);
}

// Unlike the buttons, a check box returns 1 each time and stays Focused, so it can be toggled
// repeatedly. Each call flips the tick first and sends the new value, hence 1, 0, 1.
TEST_F(ButtonsTest, CheckBoxSendsItsTickOnEveryActivation) {
    CheckBox box(1341, 20, 40, 100, "Bypass", 0);
    box.setPage(&panel);
    box.takeFocus(FocusDirection::Forward);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box.activate(), 1);
    EXPECT_EQ(panel.sentValues, (std::vector<std::pair<int, int>>{{1341, 1}, {1341, 0}, {1341, 1}}));
    EXPECT_EQ(box.state(), WidgetState::Focused);

    // A value other than 0 counts as ticked, so after 5 the next activation sends 0 and not a
    // number derived from 5.
    box.showValue(5);
    EXPECT_NE(box.ticked(), 0);
    box.activate();
    EXPECT_EQ(panel.sentValues.back(), std::make_pair(1341, 0));
}

TEST_F(ButtonsTest, CheckBoxDrawing) {
    CheckBox box(1341, 20, 40, 100, "Bypass", 1);
    box.showValue(1);
    box.draw(pane);
    EXPECT_EQ(box.height(), 18);
    EXPECT_EQ(box.bounds(), (platform::Rect{20, 40, 120, 58}));
    EXPECT_EQ(pane.pixel(25, 45), PanelPalette::Silver);    // the square
    EXPECT_EQ(pane.pixel(29, 49), PanelPalette::Silver);    // the tick
    EXPECT_EQ(pane.pixel(27, 47), PanelPalette::PanelBlue); // between them
    EXPECT_EQ(pane.pixel(20, 40), PanelPalette::Silver);    // background box outline
    ASSERT_NE(pane.findText("Bypass"), nullptr);
    // The caption starts 18 pixels in from x = 20, leaving room for the square, and its rectangle
    // ends 5 pixels beyond the box's right edge at 120.
    EXPECT_EQ(pane.findText("Bypass")->rect, (platform::Rect{38, 40, 125, 58}));

    box.takeFocus(FocusDirection::Forward);
    box.draw(pane);
    EXPECT_EQ(pane.pixel(25, 45), PanelPalette::Amber);
    EXPECT_EQ(pane.findText("Bypass")->colour, PanelPalette::PaleCyan);
    // The box still had the focus when it was disabled; grey must replace both the amber square
    // and the pale cyan caption.
    box.setEnabled(false);
    box.draw(pane);
    EXPECT_EQ(pane.pixel(25, 45), PanelPalette::Grey);
    EXPECT_EQ(pane.findText("Bypass")->colour, PanelPalette::Grey);
}

} // namespace
} // namespace tarvo
