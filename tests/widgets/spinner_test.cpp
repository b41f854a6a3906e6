/*
 * Tests a spinner, which shows one word out of a list and changes it by steps, by typed characters
 * or by setText. Steps and characters work only after the spinner has been focused and then
 * activated, which engage does in that order. The drawing test follows the colours through the
 * normal, focused and engaged states.
 */
#include "widgets/spinner.h"

#include <gtest/gtest.h>

#include <array>

#include "tables/spinner_words.h"
#include "widgets/panel_palette.h"
#include "widgets/support/raster_surface.h"
#include "tables/control_ids.h"

namespace tarvo {
namespace {

using test::RasterSurface;

// The day spinner of the daypart editor: "M-F" to "Sun".
Spinner daySpinner() { return Spinner(control_id::DaySpinner, 40, 60, kSpinnerDays, 9, true); }

// The focus has to come first, as activation engages a spinner that holds it.
void engage(Spinner& s) {
    s.takeFocus(FocusDirection::Forward);
    s.activate();
}

TEST(Spinner, WordsComeFromTheSpinnerWordList) {
    Spinner days = daySpinner();
    EXPECT_STREQ(days.text(), "M-F");
    // maxIndex is inclusive: 9 is the tenth and last word, and 10 is the first index to be
    // ignored.
    days.setWordIndex(9);
    EXPECT_STREQ(days.text(), "Sun");
    days.setWordIndex(10); // past maxIndex: ignored
    EXPECT_STREQ(days.text(), "Sun");
    EXPECT_EQ(days.kind(), WidgetType::Spinner);
}

TEST(Spinner, StepsWrapAtBothEndsOnlyWhileEngaged) {
    const std::array<const char*, 10> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The list has ten words but maxIndex is 5, so the wrap from "5" to "0" shows that the limit
    // counts and not the length of the list.
    Spinner s(-1, 0, 0, Spinner::Words(digits), 5, true);
    EXPECT_EQ(s.stepNext(), 0);
    engage(s);
    s.setWordIndex(5);
    EXPECT_EQ(s.stepNext(), 1);
    EXPECT_STREQ(s.text(), "0");
    EXPECT_EQ(s.stepPrevious(), 1);
    EXPECT_STREQ(s.text(), "5");
    EXPECT_EQ(s.stepPrevious(), 1);
    EXPECT_STREQ(s.text(), "4");
}

TEST(Spinner, TypedCharacterSearchRunsOnAfterTheCurrentWordAndWraps) {
    Spinner days = daySpinner();
    days.setText("Mon");
    EXPECT_EQ(days.character('M'), 0); // not engaged
    engage(days);
    // The search begins behind "Mon", finds no other M up to the end, wraps and stops at the first
    // word, "M-F". The next M then gets back to "Mon".
    EXPECT_EQ(days.character('M'), 1);
    EXPECT_STREQ(days.text(), "M-F");
    EXPECT_EQ(days.character('M'), 1);
    EXPECT_STREQ(days.text(), "Mon");
    EXPECT_EQ(days.character('S'), 1);
    EXPECT_STREQ(days.text(), "Sat");
    EXPECT_EQ(days.character('S'), 1);
    EXPECT_STREQ(days.text(), "Sun");
    EXPECT_EQ(days.character('S'), 1);
    EXPECT_STREQ(days.text(), "S-S");
    // Without a match the result is 0 and the word stays.
    EXPECT_EQ(days.character('x'), 0);
    EXPECT_STREQ(days.text(), "S-S");
    // The only word with that letter is found again from itself.
    EXPECT_EQ(days.character('A'), 1);
    EXPECT_EQ(days.character('A'), 1);
    EXPECT_STREQ(days.text(), "All");
}

TEST(Spinner, SetTextTakesOnlyAWordOfItsList) {
    Spinner days = daySpinner();
    days.setText("Wed");
    EXPECT_STREQ(days.text(), "Wed");
    // The comparison is exact, including case. Empty, null and unlisted texts leave the word
    // alone.
    days.setText("wed");
    days.setText("");
    days.setText(nullptr);
    days.setText("Jan");
    EXPECT_STREQ(days.text(), "Wed");
}

TEST(Spinner, NotSelectableSpinnerIgnoresActivationAndSteps) {
    Spinner fixed(-1, 0, 0, kSpinnerNumbers, 9, false);
    EXPECT_FALSE(fixed.takeFocus(FocusDirection::Forward));
    // The return value is 1 although the state stays Normal, so it does not prove that the spinner
    // is engaged.
    EXPECT_EQ(fixed.activate(), 1);
    EXPECT_EQ(fixed.state(), WidgetState::Normal);
    EXPECT_EQ(fixed.stepNext(), 0);
}

TEST(Spinner, DrawingByState) {
    RasterSurface pane;
    Spinner days = daySpinner();
    days.draw(pane);
    // Width of the widest word ("M-F", "All", ...: 3 characters of 6 pixels).
    EXPECT_EQ(days.width(), 18);
    EXPECT_EQ(days.height(), 17);
    EXPECT_EQ(pane.pixel(38, 61), PanelPalette::PanelBlue);
    EXPECT_EQ(pane.findText("M-F")->colour, PanelPalette::Silver);
    // The box starts two pixels left of the spinner's x of 40 and is 18 wide: 38 to 56.
    EXPECT_EQ(pane.findText("M-F")->rect, (platform::Rect{38, 60, 56, 76}));

    days.takeFocus(FocusDirection::Forward);
    days.draw(pane);
    EXPECT_EQ(pane.pixel(45, 70), PanelPalette::PaleCyan);
    // Focus fills the inside but leaves the edge blue. Only engaging turns the edge amber.
    EXPECT_EQ(pane.pixel(38, 61), PanelPalette::PanelBlue);
    EXPECT_EQ(pane.findText("M-F")->colour, PanelPalette::PanelBlue);
    days.activate();
    days.draw(pane);
    EXPECT_EQ(pane.pixel(38, 61), PanelPalette::Amber);

    // Starting the list one entry further on shifts the indices, so index 0 is the second number
    // word.
    Spinner fixed(-1, 100, 60, kSpinnerNumbers + 1, 11, false);
    fixed.setText("12");
    fixed.draw(pane);
    EXPECT_EQ(fixed.width(), 12); // an inner part is as wide as its word
    EXPECT_EQ(pane.findText("12")->colour, PanelPalette::Grey);
}

} // namespace
} // namespace tarvo
