/*
 * Drives an edit field that shows a date, a time or a name as a row of small parts, with OK and
 * Cancel buttons. A test puts the field on a fake panel, gives it the focus and activates it;
 * steps then move between the parts until one is engaged, and from there change that part's word
 * until it is released. OK hands the edited value to the panel, whose records the tests read, and
 * Cancel puts the old texts back. A raster surface takes the place of the screen where positions
 * and colours are checked.
 */
#include "tables/control_ids.h"
#include "widgets/edit_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "widgets/panel_palette.h"
#include "widgets/support/fake_panel.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

using test::FakePanel;
using test::RasterSurface;

// Reads the character parts in order, separators included, so an index into the result is also the
// index for characterPart(). The two buttons are not among them.
std::vector<std::string> texts(const EditField& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.partCount(); ++i) out.emplace_back(f.characterPart(i).text());
    return out;
}

class EditFieldTest : public ::testing::Test {
protected:
    // Puts the field on the fake page and starts editing.
    void begin(EditField& f) {
        // The page comes first because it supplies the unit's date or time. activate() comes last
        // and turns the field Engaged, with the first character part focused.
        f.setPage(&panel);
        f.takeFocus(FocusDirection::Forward);
        f.activate();
    }
    // Engages character part i, or moves to the OK button, by keys.
    void focusPart(EditField& f, int index) {
        // No part may be engaged here, or the steps would change its word instead of moving on.
        // The count ends the loop after 40 steps if the part can't be reached, such as a fixed
        // separator; that miss shows up in the caller's later expectations.
        int guard = 0;
        while (f.focusedPart() != index && guard++ < 40) f.stepNext();
    }
    // Shows word `word` in character part i through the field's own keys.
    void set(EditField& f, int i, const char* word) {
        focusPart(f, EditField::FirstCharacterPart + i);
        f.activate(); // engage the part
        // In an engaged part stepNext() changes the word. The limit of 80 ends the search for a
        // word the part doesn't have, and a part that already shows the word takes no step.
        int guard = 0;
        while (std::string(f.characterPart(i).text()) != word && guard++ < 80) f.stepNext();
        // Without the release the next focusPart() would go on changing this word and never move.
        f.activate(); // release it
    }
    void pressOk(EditField& f) {
        focusPart(f, EditField::OkPart);
        f.activate();
    }
    FakePanel panel;
};

// The counts follow the layout, separators included and buttons left out: a date is month, blank,
// two day digits, blank and four year digits, 1 + 1 + 2 + 1 + 4 = 9.
TEST_F(EditFieldTest, PartsOfEachFormat) {
    EditField date(control_id::CurrentDate, "Current date", 10, 100, 150, EditField::Date);
    EXPECT_EQ(date.partCount(), 9);
    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    EXPECT_EQ(time.partCount(), 8);
    EXPECT_FALSE(time.characterPart(1).isEnabled());
    EXPECT_STREQ(time.characterPart(1).text(), ":");
    EditField name(707, "Name", 40, 70, 240, EditField::Name);
    EXPECT_EQ(name.partCount(), 15);
    EXPECT_TRUE(name.characterPart(0).isEnabled());
    EXPECT_FALSE(name.characterPart(1).isEnabled());
    EXPECT_EQ(name.part(EditField::OkPart).controlId(), 1);
    EXPECT_EQ(name.part(EditField::CancelPart).controlId(), 2);
    EXPECT_EQ(name.part(EditField::OkPart).x(), 40 + 240 - 43);
    EXPECT_EQ(name.currentPart(), nullptr);
    EXPECT_EQ(name.height(), 26);
}

// The colons at 1 and 4 are disabled from the start. Enabling the field has to leave them so,
// since steps pass over them.
TEST_F(EditFieldTest, EnablingReachesTheCharacterPartsButNotTheSeparators) {
    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    time.setEnabled(false);
    EXPECT_FALSE(time.takeFocus(FocusDirection::Forward));
    for (int i : {0, 2, 3, 5, 6, 7}) EXPECT_FALSE(time.characterPart(i).isEnabled()) << i;
    time.setEnabled(true);
    for (int i : {0, 2, 3, 5, 6, 7}) EXPECT_TRUE(time.characterPart(i).isEnabled()) << i;
    EXPECT_FALSE(time.characterPart(1).isEnabled());
    EXPECT_FALSE(time.characterPart(4).isEnabled());
}

// setPage() loads the values, so dateTime is filled in before it. Hour 13 becomes "1" with "pm",
// and second 7 is split into "0" and "7".
TEST_F(EditFieldTest, DateAndTimeComeFromTheUnitWhenPutOnAPage) {
    panel.dateTime = UnitDateTime{2002, 11, 8, 13, 30, 7};
    EditField date(control_id::CurrentDate, "Current date", 10, 100, 150, EditField::Date);
    date.setPage(&panel);
    EXPECT_EQ(texts(date), (std::vector<std::string>{"Nov", " ", "0", "8", " ", "2", "0", "0", "2"}));
    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    time.setPage(&panel);
    EXPECT_EQ(texts(time), (std::vector<std::string>{"1", ":", "3", "0", ":", "0", "7", "pm"}));
}

// The hours chosen are the edges of the 12-hour form: 0 shows as 12 am, 12 stays 12 but turns pm,
// and 23 becomes 23 - 12 = 11 pm.
TEST_F(EditFieldTest, SetTimeShowsTwelveHourTime) {
    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    time.setTime(0, 5, 9);
    EXPECT_EQ(texts(time), (std::vector<std::string>{"12", ":", "0", "5", ":", "0", "9", "am"}));
    time.setTime(12, 59, 0);
    EXPECT_EQ(texts(time), (std::vector<std::string>{"12", ":", "5", "9", ":", "0", "0", "pm"}));
    time.setTime(23, 1, 30);
    EXPECT_EQ(texts(time), (std::vector<std::string>{"11", ":", "0", "1", ":", "3", "0", "pm"}));
}

TEST_F(EditFieldTest, EditingStartsOnTheFirstCharacterPart) {
    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    begin(time);
    EXPECT_EQ(time.state(), WidgetState::Engaged);
    EXPECT_EQ(time.focusedPart(), EditField::FirstCharacterPart);
    // Steps skip the fixed separators and wrap from the last part to OK.
    time.stepNext();
    EXPECT_EQ(time.focusedPart(), EditField::FirstCharacterPart + 2);
    focusPart(time, EditField::FirstCharacterPart + 7);
    time.stepNext();
    EXPECT_EQ(time.focusedPart(), EditField::OkPart);
    time.stepPrevious();
    EXPECT_EQ(time.focusedPart(), EditField::FirstCharacterPart + 7);
    EXPECT_EQ(time.currentPart(), &time.part(EditField::FirstCharacterPart + 7));
}

TEST_F(EditFieldTest, ConfirmedTimeSetsTheClockAndTheUnit) {
    // The words to enter and the hour, minute and second expected from them. The hour goes back to
    // 24-hour form: 12 am is 0, 12 pm stays 12, and 1 pm is 1 + 12 = 13.
    struct Case {
        const char* hour;
        const char* minuteTens;
        const char* minuteUnits;
        const char* secondTens;
        const char* secondUnits;
        const char* half;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"12", "0", "0", "0", "0", "am", {0, 0, 0}},
        {"12", "3", "0", "0", "5", "pm", {12, 30, 5}},
        {"1", "0", "0", "0", "0", "pm", {13, 0, 0}},
        {"11", "5", "9", "5", "9", "pm", {23, 59, 59}},
    };
    for (const Case& c : cases) {
        FakePanel fresh;
        // Assigning a new panel drops the records of the case before; otherwise the sizes checked
        // below would grow past 1 from the second case on.
        panel = fresh;
        EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
        begin(time);
        set(time, 0, c.hour);
        set(time, 2, c.minuteTens);
        set(time, 3, c.minuteUnits);
        set(time, 5, c.secondTens);
        set(time, 6, c.secondUnits);
        set(time, 7, c.half);
        pressOk(time);
        EXPECT_EQ(time.state(), WidgetState::Focused) << c.hour << c.half;
        EXPECT_EQ(time.part(EditField::OkPart).state(), WidgetState::Normal);
        ASSERT_EQ(panel.timesSent.size(), 1u);
        EXPECT_EQ(panel.timesSent[0], c.sent) << c.hour << c.half;
        ASSERT_EQ(panel.clocks.size(), 1u);
        EXPECT_EQ(panel.clocks[0], c.sent);
        EXPECT_EQ(time.currentPart()->controlId(), 1);
    }
}

// A date to enter and the messages expected for it, in the order shown. An empty list means the
// date must be accepted and sent.
struct DateCase {
    const char* month;
    int day;
    int year;
    std::vector<std::string> messages;
};

class EditFieldDateTest : public EditFieldTest, public ::testing::WithParamInterface<DateCase> {};

// Each digit is a part of its own, so the numbers are taken apart: 2033 / 1000 = 2, 2033 / 100 %
// 10 = 0, 2033 / 10 % 10 = 3 and 2033 % 10 = 3. A day below 10 gets "0" as its tens.
TEST_P(EditFieldDateTest, DateIsCheckedBeforeItIsSent) {
    const DateCase& c = GetParam();
    EditField date(control_id::CurrentDate, "Current date", 10, 100, 150, EditField::Date);
    begin(date);
    set(date, 0, c.month);
    set(date, 2, std::to_string(c.day / 10).c_str());
    set(date, 3, std::to_string(c.day % 10).c_str());
    set(date, 5, std::to_string(c.year / 1000).c_str());
    set(date, 6, std::to_string(c.year / 100 % 10).c_str());
    set(date, 7, std::to_string(c.year / 10 % 10).c_str());
    set(date, 8, std::to_string(c.year % 10).c_str());
    pressOk(date);

    std::vector<std::string> shown;
    for (const auto& box : panel.boxes) {
        EXPECT_EQ(box.kind, 0);
        EXPECT_EQ(box.title, "");
        shown.push_back(box.text);
    }
    EXPECT_EQ(shown, c.messages);
    if (c.messages.empty()) {
        EXPECT_EQ(date.state(), WidgetState::Focused);
        ASSERT_EQ(panel.datesSent.size(), 1u);
        // The record is year, month, day. The month at index 1 is left to MonthSentWithTheDate, as
        // DateCase holds it as a word.
        EXPECT_EQ(panel.datesSent[0][0], c.year);
        EXPECT_EQ(panel.datesSent[0][2], c.day);
    } else {
        EXPECT_EQ(date.state(), WidgetState::Engaged); // editing goes on, edits kept
        EXPECT_TRUE(panel.datesSent.empty());
        EXPECT_STREQ(date.characterPart(0).text(), c.month);
    }
}

const std::string kYear = EditField::InvalidYearMessage;
const std::string kDay = EditField::InvalidDayMessage;

// The cases lie on both sides of the limits: 1970 and 2032 pass while 1969 and 2033 fail, and
// April ends at 30. February 29 passes in the leap year 2000 but not in 2001. In the last case
// both checks fail, which shows that the year's message comes first and doesn't stop the day's
// check.
INSTANTIATE_TEST_SUITE_P(Dates, EditFieldDateTest,
                         ::testing::Values(DateCase{"Feb", 29, 2000, {}}, DateCase{"Feb", 29, 2001, {kDay}},
                                           DateCase{"Feb", 30, 2000, {kDay}}, DateCase{"Apr", 31, 2001, {kDay}},
                                           DateCase{"Apr", 30, 2001, {}}, DateCase{"Aug", 31, 2001, {}},
                                           DateCase{"Jan", 0, 2001, {kDay}}, DateCase{"Dec", 31, 2032, {}},
                                           DateCase{"Jan", 1, 1970, {}}, DateCase{"Jun", 15, 1969, {kYear}},
                                           DateCase{"Jun", 15, 2033, {kYear}},
                                           DateCase{"Jun", 31, 2033, {kYear, kDay}}));

TEST_F(EditFieldTest, MonthSentWithTheDate) {
    EditField date(control_id::CurrentDate, "Current date", 10, 100, 150, EditField::Date);
    panel.dateTime = UnitDateTime{2002, 11, 8, 1, 1, 1};
    begin(date);
    pressOk(date);
    ASSERT_EQ(panel.datesSent.size(), 1u);
    EXPECT_EQ(panel.datesSent[0], (std::vector<int>{2002, 11, 8}));
}

TEST_F(EditFieldTest, CancelRestoresTheTexts) {
    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    time.setPage(&panel);
    // Cancel goes back to the texts present when editing began, so this time has to be set before
    // begin().
    time.setTime(9, 15, 0);
    begin(time);
    set(time, 0, "3");
    set(time, 7, "pm");
    focusPart(time, EditField::CancelPart);
    EXPECT_EQ(time.activate(), 0);
    EXPECT_EQ(texts(time), (std::vector<std::string>{"9", ":", "1", "5", ":", "0", "0", "am"}));
    EXPECT_EQ(time.state(), WidgetState::Focused);
    EXPECT_EQ(time.currentPart()->controlId(), 2);
    EXPECT_TRUE(panel.timesSent.empty());
}

TEST_F(EditFieldTest, EntryTextOfANameAndItsSelectableParts) {
    EditField name(707, "Name", 40, 70, 240, EditField::Name);
    name.setEntryText("Rock");
    // Four letters open five positions: 0 to 3 hold "Rock", and 4 is a blank where the name can
    // grow. The positions after it stay disabled.
    for (int i = 0; i < name.partCount(); ++i) EXPECT_EQ(name.characterPart(i).isEnabled(), i < 5) << i;
    EXPECT_STREQ(name.characterPart(4).text(), " ");
    EXPECT_EQ(name.entryText(), "Rock");

    name.setEntryText("Jazz and Blues Night");     // cut to 15 positions
    EXPECT_EQ(name.entryText(), "Jazz and Blues"); // the trailing blank goes
    name.setEntryText("Rock");
    EXPECT_EQ(name.entryText(), "Rock");

    EditField time(control_id::CurrentTime, "Current time", 10, 150, 150, EditField::Time);
    time.setEntryText("1234"); // not a name: the time stays as it is
    EXPECT_FALSE(time.characterPart(1).isEnabled());
}

TEST_F(EditFieldTest, TypedNameGrowsPositionByPosition) {
    EditField name(707, "Name", 40, 70, 240, EditField::Name);
    begin(name);
    // key() returns 1 for a key it uses and 0 for one it doesn't. Each accepted letter moves the
    // focus on by one, so after three letters part 3 is focused and open, while part 4 is still
    // closed.
    EXPECT_EQ(name.key('J'), 1);
    EXPECT_EQ(name.key('a'), 1);
    EXPECT_EQ(name.key('z'), 1);
    EXPECT_EQ(name.key('!'), 0); // no word starts with it
    EXPECT_EQ(name.focusedPart(), EditField::FirstCharacterPart + 3);
    EXPECT_EQ(name.entryText(), "Jaz");
    EXPECT_TRUE(name.characterPart(3).isEnabled());
    EXPECT_FALSE(name.characterPart(4).isEnabled());
}

// Typing over a name picks characters only: the search for a letter that
// comes after the shown one wraps round past "ins" and "del" without
// stopping on them.
TEST_F(EditFieldTest, TypingOverANameNeverPicksACommandWord) {
    struct Case {
        const char* before;
        const char* typed;
        const char* after;
    };
    // Typed letters replace those at the same positions and the rest stays: "Radio" covers the
    // "Morni" of "Morning" and leaves "ng". Typing i and d matters here, as "ins" and "del" start
    // with them.
    const Case cases[] = {
        {"Morning", "Radio", "Radiong"}, {"Country", "Cid", "Cidntry"}, {"zzzz", "did", "didz"},
        {"Top 40", "Hit 99", "Hit 99"},  {"", "ideal", "ideal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over \"" + c.before + "\"");
        EditField name(707, "Name", 40, 70, 240, EditField::Name);
        name.setEntryText(c.before);
        begin(name);
        for (const char* ch = c.typed; *ch; ++ch) {
            EXPECT_EQ(name.key(static_cast<unsigned char>(*ch)), 1) << "at '" << *ch << "'";
            const std::string shown = name.characterPart(static_cast<int>(ch - c.typed)).text();
            EXPECT_EQ(shown, std::string(1, *ch));
        }
        EXPECT_EQ(name.entryText(), c.after);
    }
}

TEST_F(EditFieldTest, BackspaceInsertAndDelete) {
    EditField name(707, "Name", 40, 70, 240, EditField::Name);
    name.setEntryText("Rock");
    begin(name);
    EXPECT_EQ(name.key(8), 0); // on the first character
    // Position 2 is the "c" of "Rock". When the letter before it goes, the text moves up by one
    // and the focus moves with it, so it is still on the "c", now at position 1.
    focusPart(name, EditField::FirstCharacterPart + 2);
    EXPECT_EQ(name.key(8), 1); // deletes the "o" before it
    EXPECT_EQ(name.entryText(), "Rck");
    EXPECT_EQ(name.focusedPart(), EditField::FirstCharacterPart + 1);

    EXPECT_EQ(name.key(46), 1); // deletes the "c" under it
    EXPECT_EQ(name.entryText(), "Rk");

    EXPECT_EQ(name.key(45), 1); // a blank before the "k"
    EXPECT_EQ(texts(name)[1], " ");
    EXPECT_EQ(texts(name)[2], "k");

    focusPart(name, EditField::OkPart);
    EXPECT_EQ(name.key(46), 0);
    EXPECT_EQ(name.key(8), 0);
    name.activate();
    EXPECT_EQ(name.state(), WidgetState::Focused);
    EXPECT_EQ(name.key('x'), 0); // not editing
}

TEST_F(EditFieldTest, CommandWordsInsAndDel) {
    EditField name(707, "Name", 40, 70, 240, EditField::Name);
    name.setEntryText("Rock");
    begin(name);
    focusPart(name, EditField::FirstCharacterPart + 1);
    // Releasing the part on a command word carries the command out instead of keeping the word as
    // text. The focus stays on position 1, where the next letter has moved in.
    name.activate(); // engage the "o"
    int guard = 0;
    while (std::string(name.characterPart(1).text()) != "del" && guard++ < 80) name.stepPrevious();
    name.activate(); // release on "del"
    EXPECT_EQ(name.entryText(), "Rck");

    name.activate(); // engage the "c"
    guard = 0;
    while (std::string(name.characterPart(1).text()) != "ins" && guard++ < 80) name.stepPrevious();
    name.activate(); // release on "ins": a blank goes in before the "c"
    EXPECT_EQ(texts(name)[1], " ");
    EXPECT_EQ(texts(name)[2], "c");
    EXPECT_EQ(name.characterPart(1).state(), WidgetState::Engaged); // ready for the new letter
}

TEST_F(EditFieldTest, ClickFocusesThePartUnderThePointer) {
    RasterSurface pane;
    EditField time(control_id::CurrentTime, "Current time", 100, 150, 150, EditField::Time);
    time.setPage(&panel);
    time.setTime(9, 15, 0);
    time.draw(pane);
    time.takeFocus(FocusDirection::Forward);
    // x is read after the draw, so the click aims at where the part lies on the pane. Character
    // part 3 is the "5" of 9:15:00.
    const Widget& minutes = time.part(EditField::FirstCharacterPart + 3);
    time.click(minutes.x() + 1, 160);
    EXPECT_EQ(time.state(), WidgetState::Engaged);
    EXPECT_EQ(time.focusedPart(), EditField::FirstCharacterPart + 3);
    time.activate(); // the input routing activates the field: the part engages
    EXPECT_EQ(time.characterPart(3).state(), WidgetState::Engaged);
}

TEST_F(EditFieldTest, DrawingPlacesThePartsAndShowsButtonsWhileEdited) {
    RasterSurface pane;
    pane.addStandardBitmaps();
    EditField time(control_id::CurrentTime, "Current time", 100, 150, 150, EditField::Time);
    time.setTime(9, 15, 0);
    time.draw(pane);
    EXPECT_EQ(time.characterPart(0).x(), 106);
    EXPECT_EQ(time.characterPart(1).x(), 106 + 6 + 2);
    EXPECT_EQ(time.characterPart(0).y(), 153);
    EXPECT_EQ(pane.pixel(100, 150), PanelPalette::Silver);
    EXPECT_EQ(pane.findText("Current time")->rect, (platform::Rect{100, 133, 250, 147}));
    // 250 - 43 = 207 is the left edge of the OK button. The sample 2 pixels further in shows the
    // field's background until editing starts and the button's bitmap covers it.
    EXPECT_EQ(pane.pixel(250 - 43 + 2, 156), PanelPalette::PanelBlue); // no buttons yet

    time.setPage(&panel);
    time.takeFocus(FocusDirection::Forward);
    time.activate();
    time.draw(pane);
    EXPECT_EQ(pane.pixel(250 - 43 + 2, 156), test::bitmap_colour::Other);
    EXPECT_EQ(pane.pixel(100, 150), PanelPalette::PaleCyan);
}

} // namespace
} // namespace tarvo
