/*
 * Checks that the panel keeps or resets its state across page changes, list refills, going
 * off-line and modal questions. The tests start from a panel whose surfaces draw nothing, usually
 * open a session with logIn, walk to a page and then read back widgets or the panel's own fields.
 * List rows come from fill actions that are bound before the page holding the list is opened. The
 * limiter tests answer a question from inside a nested loop, so their key presses are queued
 * before the key that raises it.
 */
#include <gtest/gtest.h>

#include "panel/panel.h"
#include "panel/support/panel_fixture.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"
#include "widgets/selector.h"
#include "widgets/status_bar.h"

namespace tarvo::testing {
namespace {

class PanelState : public PanelFixture {
protected:
    // Lists filled with n rows named "row 0" ...
    void bindLists(int rows) {
        // rows is captured by value because the action is kept by the panel and runs after
        // bindLists has returned. One action serves three ids, so it takes its list from
        // call.widget; a widget that is no ListBox gets no rows.
        auto fill = [rows](const ActionCall& call) {
            auto* list = dynamic_cast<ListBox*>(call.widget);
            if (!list) return 0;
            for (int i = 0; i < rows; ++i) list->addItem(("row " + std::to_string(i)).c_str());
            return 0;
        };
        for (int id : {control_id::PresetList, control_id::DaypartList, control_id::UserPresetList})
            panel.actions().bind(id, fill);
    }
};

// The row is set on the schedule page, not on the list, so the final check shows that the page
// hands it back to the list. Row 4 of 6 is neither first nor last, so a list left at either end
// fails.
TEST_F(PanelState, ReturningToTheScheduleReselectsTheDaypartRow) {
    bindLists(6);
    logIn(3);
    panel.goToPage(page_id::Schedule, PageEntry::FromMenu);
    panel.schedulePage().setDaypartRow(4);
    // Entering the editor as a sub-page records Schedule as its parent, which is where
    // returnToParent goes.
    panel.goToSubPage(page_id::ScheduleEditor);
    EXPECT_EQ(panel.parentPageId(), page_id::Schedule);
    panel.returnToParent();
    auto* list = dynamic_cast<ListBox*>(panel.widget(control_id::DaypartList));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedIndex(), 4);
}

TEST_F(PanelState, PresetListRefillKeepsSelectionTopRowAndCurrentPreset) {
    bindLists(20);
    logIn(3);
    panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    auto* list = dynamic_cast<ListBox*>(panel.widget(control_id::PresetList));
    ASSERT_NE(list, nullptr);
    // Row 15 of 20 has to scroll the list. With a top row of 0 the later comparison could not tell
    // a kept scroll position from a lost one, hence the assertion below.
    list->select(15);
    const int top = list->topItem();
    ASSERT_GT(top, 0);
    // Chosen to differ from the selected row 15, so a refill that overwrote the current preset
    // with the selection would show.
    panel.setCurrentPreset(7);
    panel.refreshPresetList();
    // Looked up again so that the checks do not depend on the old widget surviving the refill.
    list = dynamic_cast<ListBox*>(panel.widget(control_id::PresetList));
    EXPECT_EQ(list->itemCount(), 20);
    EXPECT_EQ(list->selectedIndex(), 15);
    EXPECT_EQ(list->topItem(), top);
    EXPECT_EQ(panel.currentPreset(), 7);
}

// The dirty flag serves as the witness: a label that is written again would ask for a repaint, one
// that is left alone would not.
TEST_F(PanelState, ClockLabelIsRewrittenOnlyWhenItChanges) {
    // The status line is the last widget of the meter strip.
    Page* strip = panel.meterPage();
    ASSERT_NE(strip, nullptr);
    auto* status = dynamic_cast<StatusBar*>(strip->widgetAt(strip->count() - 1));
    ASSERT_NE(status, nullptr);
    panel.setClockTime(13, 30, 7);
    panel.updateClockLabel();
    EXPECT_EQ(status->rightText(), "1:30:07 PM");
    // Drawing clears the dirty mark left by the first update; without it the check after the
    // second update would prove nothing.
    status->draw(meter);
    ASSERT_FALSE(status->isDirty());
    panel.updateClockLabel();
    EXPECT_FALSE(status->isDirty());
    // setClock reaches the label without a separate updateClockLabel call, and hour 0 reads as 12
    // AM.
    panel.setClock(0, 0, 0);
    EXPECT_EQ(status->rightText(), "12:00:00 AM");
    EXPECT_TRUE(status->isDirty());
}

// Texts, indicator, style and page are first moved away from the values expected at the end, so
// anything showOffLine fails to reset is caught.
TEST_F(PanelState, ResetReturnsTheStripsToOffLine) {
    logIn(3);
    panel.setStatusLineText("Preset: Rock *");
    panel.setStatusText("Changing preset...");
    panel.setInputIndicator(206);
    panel.setWidgetValue(control_id::InputMeterLeft, 40);
    panel.applyStyle(StyleAm);
    panel.goToPage(page_id::Input, PageEntry::FromMenu);

    panel.showOffLine({});
    EXPECT_EQ(panel.statusLineText(), "OFF-LINE");
    EXPECT_EQ(panel.statusLineClock(), "OFF-LINE");
    EXPECT_FALSE(panel.statusText().has_value());
    EXPECT_EQ(panel.inputIndicator(), 0);
    EXPECT_EQ(panel.style(), StyleFm);
    EXPECT_EQ(panel.currentPageId(), page_id::MainMenu);
    EXPECT_NE(panel.widget(page_id::Encoding), nullptr); // FM menu again
    // logIn set the session result to 0, so -1000 here shows that the session was withdrawn.
    EXPECT_EQ(panel.sessionResult(), -1000);
    EXPECT_EQ(panel.connectResult(), -1000);
}

// Flags belong to the level they are handed over with: the level 2 call sets columns 1 and 5 of
// that level only.
TEST_F(PanelState, LoginHandsTheLevelAndFlags) {
    panel.security().setSecurity(2, {false, true, false, false, false, true});
    EXPECT_EQ(panel.security().level(), 2);
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(panel.security().pagePermission(2, column), column == 1 || column == 5) << column;
    }
    EXPECT_TRUE(panel.security().pagePermission(1, 0)); // level 1 untouched
    // Column 0 of level 2 was handed false above, so a true there after this call would mean that
    // the level 4 flags had been stored over it.
    panel.security().setSecurity(4, {true, true, true, true, true, true});
    EXPECT_EQ(panel.security().level(), 4);
    EXPECT_FALSE(panel.security().pagePermission(2, 0)); // levels 3 and 4 carry no flags
}

// The selector shows position 1 while the highlight is on row 0, so activating it asks to switch
// from "OFF" to "ON", and that raises the question. "No" must leave value, focus page and focused
// widget as they were.
TEST_F(PanelState, PowerLimiterStaysOffWhenTheQuestionIsAnsweredNo) {
    logIn(3);
    panel.goToPage(page_id::Output, PageEntry::FromMenu);
    auto* selector = dynamic_cast<Selector*>(panel.widget(control_id::Bs412OnOff));
    ASSERT_NE(selector, nullptr);
    selector->showValue(1);                                                 // "OFF"
    ASSERT_TRUE(panel.contentPage()->focusControl(control_id::Bs412OnOff)); // row 0, "ON", highlighted
    panel.setFocusPage(panel.contentPage());
    std::string title;
    // While the question is open, contentPage() is the question itself, so its title has to be
    // read from inside the loop.
    windows.onLoopStart = [&] { title = panel.contentPage()->widgetAt(4)->text(); };
    // The activateKey call below does not return until the question is answered, so both answering
    // keys are queued first.
    windows.loopSteps.push_back([this] { panel.focusNextKey(); }); // "Yes" -> "No"
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    panel.activateKey();
    EXPECT_EQ(windows.loopsRun, 1);
    EXPECT_EQ(title, "Tarvo");
    EXPECT_EQ(selector->selectedIndex(), 1);
    EXPECT_FALSE(panel.valueChangePending()); // nothing was sent
    EXPECT_EQ(panel.focusPage(), panel.contentPage());
    EXPECT_EQ(panel.focusedWidget(), selector);
}

TEST_F(PanelState, PowerLimiterGoesOnWhenTheQuestionIsAnsweredYes) {
    logIn(3);
    panel.goToPage(page_id::Output, PageEntry::FromMenu);
    auto* selector = dynamic_cast<Selector*>(panel.widget(control_id::Bs412OnOff));
    selector->showValue(1);
    panel.contentPage()->focusControl(control_id::Bs412OnOff);
    panel.setFocusPage(panel.contentPage());
    // One key is enough, as "Yes" holds the focus when the question opens.
    windows.loopSteps.push_back([this] { panel.activateKey(); }); // "Yes"
    panel.activateKey();
    EXPECT_EQ(selector->selectedIndex(), 0);
    EXPECT_TRUE(panel.valueChangePending());
    // Position 0 is the "ON" row.
    EXPECT_EQ(panel.getValue(control_id::Bs412OnOff), 0);
}

} // namespace
} // namespace tarvo::testing
