/*
 * Runs message boxes on the real panel with a scripted window loop. messageBox blocks until it is
 * answered, so each test first queues loopSteps, which act as the user while the box is open, and
 * onLoopStart can record what the box page holds. When the box ends, its page goes away and the
 * page underneath is current again. The busy box runs no loop, and name entry edits a text that
 * changes only when the user confirms.
 */
#include <gtest/gtest.h>

#include <string>

#include "panel/panel.h"
#include "panel/support/panel_fixture.h"
#include "tables/control_ids.h"
#include "widgets/edit_field.h"
#include "tables/widget_type.h"

namespace tarvo::testing {
namespace {

class PanelMessageBox : public PanelFixture {
protected:
    PanelMessageBox() {
        logIn(3);
        panel.goToPage(page_id::Input, PageEntry::FromMenu);
    }

    // What the box page holds when its loop starts.
    struct Seen {
        // A start value that matches none of the expected ids, so a loop that never started cannot
        // pass for a focused button.
        int focusedId = -100;
        std::vector<std::tuple<WidgetType, int, int, int>> widgets; // kind, id, x, y
        BoxEdges frame;
        bool open = false;
    };
    // Keeps a reference to the record, which must therefore live until messageBox returns. A
    // second call replaces the first watcher.
    void watchLoopStart(Seen& seen) {
        windows.onLoopStart = [this, &seen] {
            seen.open = panel.box().isOpen();
            seen.frame = panel.box().frame();
            seen.focusedId = focusedId();
            // While a box is open, the content page is the page of the box.
            Page* box = panel.contentPage();
            for (int i = 0; i < box->count(); ++i) {
                Widget* w = box->widgetAt(i);
                seen.widgets.emplace_back(w->kind(), w->controlId(), w->x(), w->y());
            }
        };
    }
    // Keeps the page order, so index 0 is the left button.
    static std::vector<std::tuple<WidgetType, int, int, int>> buttonsOf(const Seen& seen) {
        std::vector<std::tuple<WidgetType, int, int, int>> buttons;
        for (const auto& w : seen.widgets) {
            if (std::get<0>(w) == WidgetType::Button) buttons.push_back(w);
        }
        return buttons;
    }
};

TEST_F(PanelMessageBox, ShortMessageIsCentredInAFixedFrame) {
    // Sets the height that the text is measured to have, which decides the layout.
    control.textHeight = 30;
    Seen seen;
    watchLoopStart(seen);
    // Must be queued before messageBox is called, since that call does not return until the box is
    // answered.
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    EXPECT_EQ(panel.messageBox("Done", "Tarvo", kMessageOk), kAnswerOk);
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.frame.top, 20);
    EXPECT_EQ(seen.frame.bottom, 160);
    // frame, text, two bevels, title, OK
    ASSERT_EQ(seen.widgets.size(), 6u);
    EXPECT_EQ(std::get<0>(seen.widgets[0]), WidgetType::Frame);
    EXPECT_EQ(std::get<0>(seen.widgets[1]), WidgetType::Label);
    EXPECT_EQ(std::get<3>(seen.widgets[1]), 45 + 17);
    EXPECT_EQ(std::get<0>(seen.widgets[4]), WidgetType::PageTitle);
    EXPECT_EQ(seen.widgets[5], std::make_tuple(WidgetType::Button, 1, 125, 120));
    EXPECT_EQ(seen.focusedId, 1);
}

TEST_F(PanelMessageBox, TallMessageGrowsTheFrameAndMovesTheButtons) {
    control.textHeight = 100;
    Seen seen;
    watchLoopStart(seen);
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    // The text exceeds the 65 high area by 35, which moves the frame edge from 160 to 195 and the
    // buttons from 120 to 155.
    EXPECT_EQ(panel.messageBox("A long message", nullptr, kMessageOkCancel), kAnswerOk);
    EXPECT_EQ(seen.frame.bottom, 195);
    EXPECT_EQ(std::get<3>(seen.widgets[1]), 45);
    const auto buttons = buttonsOf(seen);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], std::make_tuple(WidgetType::Button, 1, 80, 155));
    EXPECT_EQ(buttons[1], std::make_tuple(WidgetType::Button, 2, 170, 155));
}

TEST_F(PanelMessageBox, SecondDefaultStartsOnNo) {
    Seen seen;
    watchLoopStart(seen);
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    // The last argument is the index of the button that starts with the focus, so 1 picks "No" and
    // Enter alone answers with it.
    EXPECT_EQ(panel.messageBox("Switch it on?", "Tarvo", kMessageYesNo, 1), kAnswerNo);
    EXPECT_EQ(seen.focusedId, kAnswerNo);

    // A new record is needed because the watcher appends to the widget list.
    Seen first;
    watchLoopStart(first);
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    EXPECT_EQ(panel.messageBox("Switch it on?", "Tarvo", kMessageYesNo, 0), kAnswerYes);
    EXPECT_EQ(first.focusedId, kAnswerYes);
}

TEST_F(PanelMessageBox, KeysMoveBetweenTheButtons) {
    // With no default given, the first button has the focus, and one step leads from "Proceed" to
    // "Cancel".
    windows.loopSteps.push_back([this] { panel.focusNextKey(); });
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    EXPECT_EQ(panel.messageBox("Proceed?", "Tarvo", kMessageProceedCancel), kAnswerCancel);
}

TEST_F(PanelMessageBox, PageUnderneathComesBackUnchanged) {
    Page* page = panel.contentPage();
    Page* focus = panel.focusPage();
    const int current = focus->current();
    Widget* knob = panel.widget(control_id::InputGainLeft);
    windows.loopSteps.push_back([this] {
        // The base strip stays registered under the box but is disabled, so the user cannot leave
        // the page while a question is open.
        EXPECT_FALSE(panel.widget(control_id::MainMenuButton)->isEnabled());
        panel.activateKey();
    });
    panel.messageBox("Done", "Tarvo", kMessageOk);
    EXPECT_FALSE(panel.box().isOpen());
    EXPECT_EQ(panel.contentPage(), page);
    EXPECT_EQ(panel.focusPage(), focus);
    EXPECT_EQ(focus->current(), current);
    // The same widget object as before: the page was kept and not built anew.
    EXPECT_EQ(panel.widget(control_id::InputGainLeft), knob);
    EXPECT_TRUE(panel.widget(control_id::MainMenuButton)->isEnabled());
    EXPECT_EQ(panel.widget(1), nullptr); // the box's OK button went with it
}

TEST_F(PanelMessageBox, SecondBoxWhileOneIsOpenAnswersCancelAtOnce) {
    int inner = 0;
    // Asks from inside the loop of the first box. The inner call has to return without a loop of
    // its own, which is why loopsRun is still 1 at the end.
    windows.loopSteps.push_back([&] { inner = panel.messageBox("Again?", "Tarvo", kMessageYesNo); });
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    EXPECT_EQ(panel.messageBox("First", "Tarvo", kMessageOk), kAnswerOk);
    EXPECT_EQ(inner, kAnswerCancel);
    EXPECT_EQ(windows.loopsRun, 1);
}

TEST_F(PanelMessageBox, BoxWithoutButtonsEndsOnClose) {
    windows.loopSteps.push_back([this] { panel.activateKey(); }); // ends nothing for kind 502
    windows.loopSteps.push_back([this] {
        EXPECT_TRUE(panel.box().isOpen());
        panel.box().close();
    });
    // close() ends the box without an answer, which gives 0 and not the id of a button.
    EXPECT_EQ(panel.messageBox("Wait", "Tarvo", kMessageWait), 0);
    // Both steps were used up, so the key in the first one did not end the loop.
    EXPECT_TRUE(windows.loopSteps.empty());
    EXPECT_EQ(windows.loopsLeftUnfinished, 0);
}

TEST_F(PanelMessageBox, BusyBoxStaysUpUntilHidden) {
    Page* page = panel.contentPage();
    panel.box().showBusy("Saving");
    EXPECT_TRUE(panel.box().busyShown());
    EXPECT_TRUE(panel.box().isOpen());
    EXPECT_EQ(panel.box().kind(), kMessageWait);
    EXPECT_NE(panel.contentPage(), page);
    EXPECT_EQ(windows.loopsRun, 0); // the caller goes on with its command
    // The busy box counts as an open box, so a question is answered with Cancel at once and never
    // shown.
    EXPECT_EQ(panel.messageBox("Question", "Tarvo", kMessageYesNo), kAnswerCancel);
    panel.activateKey(); // a key does not end the busy box
    EXPECT_TRUE(panel.box().busyShown());
    panel.box().hideBusy();
    EXPECT_FALSE(panel.box().busyShown());
    EXPECT_FALSE(panel.box().isOpen());
    EXPECT_EQ(panel.contentPage(), page);
    panel.box().hideBusy(); // a second hide does nothing
    EXPECT_EQ(panel.contentPage(), page);
}

} // namespace
} // namespace tarvo::testing

namespace tarvo::testing {
namespace {

class NameEntryBox : public PanelFixture {
protected:
    NameEntryBox() {
        logIn(3);
        panel.goToPage(page_id::Preset, PageEntry::FromMenu);
    }
    // Null when the focused widget is not an edit field. The buttons of this box are parts of the
    // field, so it keeps the focus while the user moves between letters and buttons.
    EditField* entry() { return dynamic_cast<EditField*>(panel.focusedWidget()); }
};

TEST_F(NameEntryBox, CancelledEntryLeavesTheTextAlone) {
    std::string name = "Rock";
    windows.loopSteps.push_back([this] {
        ASSERT_NE(entry(), nullptr);
        EXPECT_EQ(entry()->state(), WidgetState::Engaged); // typing starts at once
        // Replaces the first letter, R, in the field. The caller's string is not touched yet.
        ASSERT_EQ(entry()->key('J'), 1);
        panel.focusPrevKey(); // back over the parts to the cancel button
        panel.focusPrevKey();
    });
    windows.loopSteps.push_back([this] {
        // A failed ASSERT in a step leaves only that step, so the position is checked here, right
        // before the key that relies on it.
        ASSERT_EQ(entry()->currentPart()->controlId(), kAnswerCancel);
        panel.activateKey();
    });
    EXPECT_EQ(panel.messageBox(name, "Rename preset", kMessageNameEntry, 0), kAnswerCancel);
    EXPECT_EQ(name, "Rock");
    // The outcome can still be read after the box has closed.
    EXPECT_EQ(panel.box().outcome(), kAnswerCancel);
    EXPECT_EQ(windows.loopsLeftUnfinished, 0);
}

TEST_F(NameEntryBox, FinishedEntryReturnsTheNewText) {
    std::string name = "Rock";
    windows.loopSteps.push_back([this] {
        ASSERT_EQ(entry()->key('J'), 1);
        // Going back meets the cancel button after two steps and the OK button after three.
        for (int i = 0; i < 3; ++i) panel.focusPrevKey(); // to the OK button
        ASSERT_EQ(entry()->currentPart()->controlId(), kAnswerOk);
    });
    windows.loopSteps.push_back([this] { panel.activateKey(); });
    EXPECT_EQ(panel.messageBox(name, "Save Preset As", kMessageNameEntry, 0), kAnswerOk);
    // Just the typed letter differs: "Rock" with J in first place.
    EXPECT_EQ(name, "Jock");
    EXPECT_EQ(windows.loopsLeftUnfinished, 0);
}

TEST_F(NameEntryBox, EditingInsideTheFieldDoesNotEndTheBox) {
    std::string name = "Pop";
    windows.loopSteps.push_back([this] {
        panel.activateKey(); // releases the engaged first part: still editing
        EXPECT_TRUE(panel.box().isOpen());
        panel.box().close();
    });
    // Enter on a letter ends the editing of that letter and not the box. Closing from outside then
    // gives 0 and leaves the text as it was.
    EXPECT_EQ(panel.messageBox(name, nullptr, kMessageNameEntry, 0), 0);
    EXPECT_EQ(name, "Pop");
}

} // namespace
} // namespace tarvo::testing
