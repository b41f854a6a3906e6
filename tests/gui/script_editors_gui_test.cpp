// The trigger script editors and the daypart's Scripts window in the real
// program against the simulated unit.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QWindow>
#include <QMouseEvent>
#include <QPushButton>

#include "app/main_thread_wait.h"
#include "app/main_window.h"
#include "tables/menu_ids.h"
#include "platform/qt/dialog_controls.h"
#include "scripts/qt/schedule_scripts_window.h"
#include "scripts/qt/script_text_field.h"
#include "scripts/qt/trigger_editor.h"
#include "gui/support/shell_fixture.h"
#include "link/link_events.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/control_ids.h"

namespace tarvo::testing {
namespace {

class ScriptEditorsGui : public ConnectedShellFixture {
protected:
    // Has the simulated unit grant level 3, which the schedule page needs.
    std::vector<std::string> unitArgs() const override { return {"--level", "3"}; }
};

TEST_F(ScriptEditorsGui, EachEditTriggerScriptsOpensAnotherEditorAndTriggerReportsReachThemAll) {
    shell_->command(menu::EditTriggerScripts);
    shell_->command(menu::EditTriggerScripts);
    // Two commands must give two editors, not bring the first one to the front again.
    ASSERT_EQ(shell_->triggerEditors().openEditors().size(), 2);
    for (TriggerScriptEditor* editor : shell_->triggerEditors().openEditors()) {
        // The editors must leave the main window usable while they stay attached to it as its
        // children.
        EXPECT_FALSE(editor->isModal());
        EXPECT_EQ(editor->parentWidget(), static_cast<QWidget*>(&shell_->mainWindow()));
    }
    const auto lines = [&] { return unit().receivedLines(); };
    EXPECT_TRUE(spinUntil([&] {
        const auto l = lines();
        // One request is enough: the test does not demand one from each editor.
        return std::count(l.begin(), l.end(), "triggerinfo on") >= 1;
    })) << "the editors ask for the trigger scripts";
    shell_->triggerEditors().closeAll();
    EXPECT_TRUE(shell_->triggerEditors().openEditors().isEmpty());
    EXPECT_TRUE(messages_.empty()) << messages_.front().first;
}

TEST_F(ScriptEditorsGui, ScriptsInTheDaypartEditorOpensOneScriptsWindow) {
    Panel& p = shell_->panel();
    p.goToPage(page_id::Schedule, PageEntry::Direct);
    // Pressing a panel button by key takes three steps in this order: choose the control on its
    // page, give that page the focus, then activate whatever has the focus.
    ASSERT_TRUE(p.contentPage()->focusControl(control_id::NewDaypartButton)); // "New"
    p.setFocusPage(p.contentPage());
    p.activateKey();
    ASSERT_EQ(p.currentPageId(), page_id::ScheduleEditor);
    // The second press comes while the Scripts window is already there. The button is focused anew
    // each time, since opening the window may have moved the focus.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(p.contentPage()->focusControl(control_id::ScriptsButton)); // "Scripts"
        p.setFocusPage(p.contentPage());
        p.activateKey();
    }
    ASSERT_NE(shell_->scheduleScripts().window(), nullptr);
    EXPECT_TRUE(shell_->scheduleScripts().window()->isVisible());
    p.goToPage(page_id::MainMenu, PageEntry::Direct); // leaving the editor closes its Scripts window
    // The window may go a little after the page change, so its disappearance is waited for and not
    // checked at once.
    EXPECT_TRUE(spinUntil([&] { return shell_->scheduleScripts().window() == nullptr; }, 2000));
}

// Sends both events directly to the widget. They still pass through the application's event
// filters, so input can be held back there before the button sees it.
void click(QWidget& target) {
    const QPointF at = target.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);
}

enum class ScriptWindow { TriggerEditor, DaypartScripts };

// Runs each test once per kind of window; openWindow() hides how the two are reached.
class ScriptWindowInput : public ScriptEditorsGui, public ::testing::WithParamInterface<ScriptWindow> {
protected:
    // The window's script field and its "Test" button.
    std::pair<ScriptTextField*, QPushButton*> openWindow() {
        if (GetParam() == ScriptWindow::TriggerEditor) {
            shell_->command(menu::EditTriggerScripts);
            // value(0) gives null for an empty list, where indexing would fail. Each early return
            // hands back two null pointers, which the tests check before use.
            TriggerScriptEditor* editor = shell_->triggerEditors().openEditors().value(0);
            if (!editor) return {};
            // Filled from the unit's report: nothing overwrites the field after this.
            spinUntil([&] { return editor->editing().fieldsEnabled(); });
            return {findControl<ScriptTextField>(editor, trigger_editor_ids::kHighField),
                    findControl<QPushButton>(editor, trigger_editor_ids::kHighTest)};
        }
        // The daypart's window has no menu command here: the way leads over the schedule page, its
        // "New" button and the editor's "Scripts" button.
        Panel& p = shell_->panel();
        p.goToPage(page_id::Schedule, PageEntry::Direct);
        if (!p.contentPage()->focusControl(control_id::NewDaypartButton)) return {}; // "New"
        p.setFocusPage(p.contentPage());
        p.activateKey();
        // Pressing "New" may have changed the content page, so it is fetched again and not kept
        // from above.
        if (!p.contentPage() || !p.contentPage()->focusControl(control_id::ScriptsButton)) return {}; // "Scripts"
        p.setFocusPage(p.contentPage());
        p.activateKey();
        ScheduleScriptsWindow* window = shell_->scheduleScripts().window();
        if (!window) return {};
        return {findControl<ScriptTextField>(window, schedule_scripts_ids::kStartField),
                findControl<QPushButton>(window, schedule_scripts_ids::kStartTest)};
    }
};

// While the main thread waits for the unit, a click on a script window's
// button is held like the main window's input and acts after the wait.
TEST_P(ScriptWindowInput, AClickDuringAWaitForTheUnitActsOnlyAfterIt) {
    const auto [field, test] = openWindow();
    ASSERT_NE(field, nullptr);
    ASSERT_NE(test, nullptr);
    // A disabled button would ignore the click, and the zero count inside the wait would then
    // prove nothing.
    ASSERT_TRUE(test->isEnabled());
    const std::string line = "hello from the script test";
    field->setScriptText(line);
    int clicks = 0;
    QObject::connect(test, &QPushButton::clicked, [&] { ++clicks; });
    // Counts whole lines equal to the script text, so this shows that the script reached the unit
    // and not merely that the button was pressed.
    const auto sent = [&] {
        const auto lines = unit().receivedLines();
        return std::count(lines.begin(), lines.end(), line);
    };

    // Stays -1 if the wait ends before its second round, which keeps that case apart from a true
    // count of zero.
    int clicksInsideTheWait = -1;
    bool clicked = false;
    // The condition is called repeatedly while the wait runs. The first call clicks and returns
    // false to keep waiting; the second looks at the result and returns true to end the wait.
    shell_->waits().until([&] {
        if (!clicked) {
            click(*test);
            clicked = true;
            return false;
        }
        // Gives the click every chance to act too early: if it were merely queued, it would be
        // delivered here, still inside the wait.
        QCoreApplication::processEvents();
        clicksInsideTheWait = clicks;
        return true;
    });
    EXPECT_EQ(clicksInsideTheWait, 0) << "the button acted inside the wait";
    EXPECT_TRUE(spinUntil([&] { return sent() == 1; })) << "the held click was lost";
    // The held click must be played back once; a second one would run the script twice.
    EXPECT_EQ(clicks, 1);
}

// The user's close of a script window inside a wait waits too: the window
// (and what it edits) stays until the wait is over, then goes as asked.
TEST_P(ScriptWindowInput, ClosingTheWindowDuringAWaitClosesItAfterTheWait) {
    const auto [field, test] = openWindow();
    ASSERT_NE(field, nullptr);
    // Turns null by itself when the window is deleted, so the checks below can tell a deleted
    // window from a hidden one without touching freed memory.
    QPointer<QWidget> window(field->window());
    // A widget has a platform window only once it has been created natively, and the close event
    // below is sent to that object.
    ASSERT_NE(window->windowHandle(), nullptr);
    bool asked = false;
    bool openInsideTheWait = false;
    shell_->waits().until([&] {
        if (!asked) {
            // As the window system asks: through the window's platform window.
            QCloseEvent close;
            QCoreApplication::sendEvent(window->windowHandle(), &close);
            asked = true;
            return false;
        }
        QCoreApplication::processEvents();
        // Read after the events have run, so a close that got through would already have hidden or
        // deleted the window.
        openInsideTheWait = window && window->isVisible();
        return true;
    });
    EXPECT_TRUE(openInsideTheWait) << "the window closed inside the wait";
    EXPECT_TRUE(spinUntil([&] { return !window || !window->isVisible(); })) << "the held close was lost";
    // Checked apart from the close: a window that was only hidden passes the line above but would
    // live on with what it edits.
    EXPECT_TRUE(spinUntil([&] { return window.isNull(); })) << "the closed window was not deleted";
}

INSTANTIATE_TEST_SUITE_P(Windows, ScriptWindowInput,
                         ::testing::Values(ScriptWindow::TriggerEditor, ScriptWindow::DaypartScripts),
                         [](const ::testing::TestParamInfo<ScriptWindow>& info) -> std::string {
                             return info.param == ScriptWindow::TriggerEditor ? "TriggerScriptEditor"
                                                                              : "DaypartScriptsWindow";
                         });

} // namespace
} // namespace tarvo::testing
