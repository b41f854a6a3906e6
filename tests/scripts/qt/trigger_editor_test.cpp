// The trigger script editors and the daypart "Scripts" window on the Qt
// offscreen platform, the editors against the simulated unit.
#include "scripts/qt/trigger_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/qt/dialog_controls.h"
#include "scripts/qt/schedule_scripts_window.h"
#include "scripts/qt/script_text_field.h"
#include "link/link.h"
#include "platform/main_thread_event_queue.h"
#include "support/qt_app.h"
#include "support/sim_process.h"
#include "widgets/script_holder.h"
#include "link/link_events.h"

namespace tarvo {
namespace {

using namespace trigger_editor_ids;
using testing::SimProcess;

// Moves the keyboard focus out of a field, as a click elsewhere does.
void leave(QWidget* field) {
    // sendEvent delivers at once, so whatever the field does on losing the focus has finished when
    // this returns. The event may live on the stack because sendEvent does not take ownership.
    // Only the event is faked; the application's focus widget stays as it was.
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(field, &out);
}

// Each test gets its own unit, link and set of editors. The link posts its events into events_,
// and runUntil takes them out on the test's thread and passes them on, so a test that needs a
// report to reach an editor has to wait inside runUntil or received.
class TriggerEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        tarvo::testing::qtApp();
        // The sink is set before the link's thread starts, so the events of connecting, logging in
        // and seeding already have somewhere to go.
        link_.setEventSink(&events_);
        // A failed ASSERT here leaves SetUp and gtest then skips the test body, so the tests can
        // rely on a logged-in link.
        ASSERT_EQ(link_.startThread(), 0);
        ASSERT_TRUE(unit_.started());
        ASSERT_EQ(link_.connect(unit_.target()), 0);
        ASSERT_EQ(link_.login("tarvo"), 0);
        ASSERT_EQ(link_.setTrigger(0, 0, "preset 2", "preset 3"), 0);
        ASSERT_EQ(link_.setTrigger(5, 1, "para 4 1", std::nullopt), 0);
        mainWindow_.resize(400, 300);
        mainWindow_.show();
    }
    void TearDown() override {
        // The editors go first, while the link they point to is still running; the link's thread
        // is stopped last.
        editors_.closeAll();
        QApplication::processEvents();
        link_.stopThread();
    }

    // Runs the event loop, handing trigger events to the editors as the
    // shell does, until pred holds (at most limitMs).
    bool runUntil(const std::function<bool()>& pred, int limitMs = 5000) {
        // The deadline is tested after pred, so a condition that comes true in the last pass still
        // counts. At least one pass over the queue and the event loop is made even if pred held
        // from the start.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        for (;;) {
            // Empties the whole queue before Qt gets its turn. Events with another id are taken
            // out and dropped.
            while (auto event = events_.take()) {
                if (event->id == link_event::Triggers) editors_.notifyAll();
            }
            // Timers and posted events run here, and an editor's delayed fill depends on them. The
            // 5 is a limit in milliseconds, so a busy loop cannot hold back the check of pred for
            // long.
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (pred()) return true;
            if (std::chrono::steady_clock::now() > end) return false;
            QThread::msleep(5);
        }
    }
    // The HIGH field stands for the whole editor: it is disabled as long as the loading text is
    // shown and enabled by the fill.
    bool filled(TriggerScriptEditor* editor) { return findControl<ScriptTextField>(editor, kHighField)->isEnabled(); }
    // Looks for the exact line in everything the unit has received so far, so a line sent earlier
    // in the test, or by SetUp, satisfies it at once. Use receivedCount with a starting count
    // where that matters.
    bool received(const std::string& line) {
        return runUntil([&] {
            const auto lines = unit_.receivedLines();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        });
    }
    // A snapshot that does not wait. A count of zero means something only after a line sent later
    // has been seen to arrive.
    int receivedCount(const std::string& line) {
        const auto lines = unit_.receivedLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Members are built in the order they are declared, and a QWidget needs the application object
    // to exist. This one therefore has to stay above mainWindow_; SetUp would be too late, as it
    // runs after the fixture is built.
    struct QtFirst {
        QtFirst() { tarvo::testing::qtApp(); }
    } qt_; // before any widget
    // Declared before link_ and so destroyed after it, which keeps the sink valid for as long as
    // the link exists.
    platform::MainThreadEventQueue events_;
    Link link_;
    SimProcess unit_;
    QWidget mainWindow_;
    std::vector<std::string> messages_;
    // Last in the class because it holds a pointer to link_ and its callback writes to messages_:
    // it is built after both and destroyed before them. Messages are stored as "caption: text",
    // the form the tests compare.
    TriggerEditors editors_{&link_, [this](std::string_view text, std::string_view caption, QWidget*) {
                                messages_.push_back(std::string(caption) + ": " + std::string(text));
                            }};
};

TEST_F(TriggerEditorTest, EachOpenGivesAnotherModelessEditorThatLoadsFirst) {
    // Taken before the editors open, so that the count below covers their requests and no earlier
    // ones.
    const int fetches = receivedCount("triggerinfo on");
    TriggerScriptEditor* first = editors_.open(&mainWindow_);
    TriggerScriptEditor* second = editors_.open(&mainWindow_);
    ASSERT_NE(first, second);
    EXPECT_EQ(editors_.openEditors().size(), 2);
    // No event loop has run since the two open calls, so this is the state open itself leaves
    // behind: placeholders in disabled fields, and Cancel as the one usable button of the three.
    for (TriggerScriptEditor* editor : {first, second}) {
        EXPECT_EQ(editor->parentWidget(), &mainWindow_);
        EXPECT_FALSE(editor->isModal());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->windowTitle(), "Trigger Interface Script Editor");
        for (int id : {kHighField, kLowField}) {
            auto* field = findControl<ScriptTextField>(editor, id);
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->isEnabled());
            EXPECT_EQ(field->toPlainText(), "< Loading... >");
        }
        EXPECT_TRUE(findControl<QRadioButton>(editor, kTriggerButtons[0])->isChecked());
        // The button array counts from zero and the captions from one, so index 5 carries "#6".
        EXPECT_EQ(findControl<QRadioButton>(editor, kTriggerButtons[5])->text(), "#6");
        EXPECT_FALSE(findControl<QPushButton>(editor, kApply)->isEnabled());
        EXPECT_FALSE(findControl<QPushButton>(editor, kOk)->isEnabled());
        EXPECT_TRUE(findControl<QPushButton>(editor, kCancel)->isEnabled());
    }
    EXPECT_TRUE(received("triggerinfo on"));
    // The line above is content with one request; this waits for the second, as each editor sends
    // its own.
    EXPECT_TRUE(runUntil([&] { return receivedCount("triggerinfo on") == fetches + 2; }));

    // The unit's reports fill both, 500 ms after the last one.
    ASSERT_TRUE(runUntil([&] { return filled(first) && filled(second); }));
    for (TriggerScriptEditor* editor : {first, second}) {
        // The text holds a newline after each script line, so a script of one line reads back with
        // a trailing "\n".
        EXPECT_EQ(findControl<ScriptTextField>(editor, kHighField)->toPlainText(), "preset 2\n");
        EXPECT_EQ(findControl<ScriptTextField>(editor, kLowField)->toPlainText(), "preset 3\n");
    }
    // "#6" shows the sixth trigger.
    findControl<QRadioButton>(first, kTriggerButtons[5])->click();
    EXPECT_EQ(findControl<ScriptTextField>(first, kHighField)->toPlainText(), "para 4 1\n");
    EXPECT_EQ(findControl<ScriptTextField>(first, kLowField)->toPlainText(), "");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TriggerEditorTest, EditingAndApplyingSendsTheLineAndTheReportRefillsEveryEditor) {
    TriggerScriptEditor* editor = editors_.open(&mainWindow_);
    TriggerScriptEditor* other = editors_.open(&mainWindow_);
    ASSERT_TRUE(runUntil([&] { return filled(editor) && filled(other); }));

    // SetUp already sent this very line while seeding, so only a growth of the count would show
    // that Apply sent it again.
    const int lowSent = receivedCount("trigger 1 1 preset 3");
    auto* high = findControl<ScriptTextField>(editor, kHighField);
    // A click() made by code does not move the focus, so the field gets no focus-out event and
    // Apply has to fetch the new text itself.
    high->setFocus();
    high->setPlainText("preset 7\n");
    auto* apply = findControl<QPushButton>(editor, kApply);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(findControl<QPushButton>(editor, kOk)->isEnabled());
    apply->click(); // the field's edit is read back before the lines go
    EXPECT_FALSE(apply->isEnabled());
    // On the wire the HIGH side of a trigger has its number plus 8: "#1" is 9 for HIGH and 1 for
    // LOW. The second number is the line, counted from one.
    EXPECT_TRUE(received("trigger 9 1 preset 7"));
    EXPECT_EQ(receivedCount("trigger 1 1 preset 3"), lowSent) << "the LOW line did not change";

    // The unit reports the new line: the other editor shows it too.
    ASSERT_TRUE(runUntil([&] {
        return findControl<ScriptTextField>(other, kHighField)->toPlainText() == "preset 7\n" && !other->fillPending();
    }));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(TriggerEditorTest, MessagesForTooManyLinesAndCharactersTheUnitCannotTake) {
    TriggerScriptEditor* editor = editors_.open(&mainWindow_);
    ASSERT_TRUE(runUntil([&] { return filled(editor); }));
    auto* low = findControl<ScriptTextField>(editor, kLowField);
    QString many;
    // Twenty lines that each end in a newline make 21 field lines, the last one empty. That is
    // enough to bring the message, although no text is lost.
    for (int i = 0; i < 20; ++i) many += QStringLiteral("para 3 %1\n").arg(i);
    low->setPlainText(many);
    leave(low);
    EXPECT_EQ(messages_, std::vector<std::string>{"Tarvo: Too many lines, extras ignored."});

    messages_.clear();
    auto* high = findControl<ScriptTextField>(editor, kHighField);
    high->setPlainText(QStringLiteral("say \u2603\npreset 2"));
    leave(high);
    findControl<QPushButton>(editor, kApply)->click();
    ASSERT_EQ(messages_.size(), 1u);
    // The full stop directly after the line number shows that no other line was refused.
    EXPECT_NE(messages_[0].find("#1 HIGH line 1."), std::string::npos) << messages_[0];
    EXPECT_TRUE(received("trigger 1 20 para 3 19"));
    EXPECT_EQ(receivedCount("trigger 9 1 say ?"), 0);

    // "Test" sends the field's lines, never the snowman as "?".
    messages_.clear();
    findControl<QPushButton>(editor, kHighTest)->click();
    // Whole lines are compared, so this is the bare script line sent by "Test" and not a "trigger"
    // line containing the same text. It comes after the snowman's line in the field, so that one
    // would have arrived by now.
    EXPECT_TRUE(received("preset 2"));
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(receivedCount("say ?"), 0);
}

TEST_F(TriggerEditorTest, OkAndCancelCloseOneEditorAndTheOthersStayOpen) {
    TriggerScriptEditor* first = editors_.open(&mainWindow_);
    TriggerScriptEditor* second = editors_.open(&mainWindow_);
    TriggerScriptEditor* third = editors_.open(&mainWindow_);
    // A QPointer turns null when its object is deleted, which a raw pointer cannot show. The raw
    // pointers first and second are not used again once their editors are closed.
    QPointer<TriggerScriptEditor> fourth = editors_.open(&mainWindow_);
    // The fourth editor is left out of the wait, so Escape has to close it whether or not it has
    // been filled.
    ASSERT_TRUE(runUntil([&] { return filled(first) && filled(second) && filled(third); }));

    findControl<QPushButton>(first, kCancel)->click();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(fourth, &escape);
    auto* low = findControl<ScriptTextField>(second, kLowField);
    low->setPlainText("preset 4");
    leave(low);
    findControl<QPushButton>(second, kOk)->click();
    EXPECT_TRUE(received("trigger 1 1 preset 4"));
    // Cancel, Escape and OK close three of the four editors. The size and any first message are
    // printed on failure, because a refused line would keep the OK editor open.
    ASSERT_TRUE(runUntil([&] { return editors_.openEditors().size() == 1; }))
        << editors_.openEditors().size() << " " << (messages_.empty() ? "" : messages_[0]);
    EXPECT_EQ(editors_.openEditors().front(), third);
    EXPECT_TRUE(runUntil([&] { return fourth.isNull(); })) << "a closed editor is deleted";

    // The one left still gets the reports and keeps its own scripts.
    ASSERT_TRUE(runUntil([&] {
        // The new LOW text comes from the second editor by way of the unit's report. Waiting for
        // fillPending to end as well makes sure the HIGH text checked next is not about to be
        // replaced.
        return findControl<ScriptTextField>(third, kLowField)->toPlainText() == "preset 4\n" && !third->fillPending();
    }));
    EXPECT_EQ(findControl<ScriptTextField>(third, kHighField)->toPlainText(), "preset 2\n");
}

TEST_F(TriggerEditorTest, LoadAndSaveOnTheCardShowTheirPlaceholders) {
    TriggerScriptEditor* editor = editors_.open(&mainWindow_);
    ASSERT_TRUE(runUntil([&] { return filled(editor); }));
    findControl<QPushButton>(editor, kLoadFromCard)->click();
    auto* high = findControl<ScriptTextField>(editor, kHighField);
    // Checked before any event loop runs, so the click itself has to put up the placeholder and
    // disable the field.
    EXPECT_EQ(high->toPlainText(), "< Loading... >");
    EXPECT_FALSE(high->isEnabled());
    EXPECT_TRUE(received("trigload"));
    ASSERT_TRUE(runUntil([&] { return filled(editor); }));

    // There is no leave() here: saving must read the field itself for the "trigger 9 1" line below
    // to be sent.
    high->setPlainText("preset 1");
    findControl<QPushButton>(editor, kSaveToCard)->click();
    EXPECT_TRUE(received("trigsave"));
    EXPECT_TRUE(received("trigger 9 1 preset 1"));
    // The text was typed without a newline, so the trailing "\n" proves that the field was filled
    // again and does not merely still hold the typed text.
    EXPECT_TRUE(runUntil([&] { return filled(editor) && high->toPlainText() == "preset 1\n"; }));
    EXPECT_TRUE(messages_.empty());
}

// ---- the daypart "Scripts" window -----------------------------------------------------

TEST(ScheduleScriptsWindow, OneWindowAtTheMainWindowsRightEdgeEditingTheHolder) {
    // The application must exist before the first QWidget below; this test has no fixture to see
    // to that.
    tarvo::testing::qtApp();
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 400, 300);
    mainWindow.show();
    ScriptHolder holder;
    const std::vector<std::string> start = {"preset 2", "", "preset 4"};
    // In the flags bit 1 (value 2) enables the start script and bit 2 (value 4) the end script, so
    // 4 opens with only the end box checked.
    holder.setScripts(start, {}, 4);
    std::vector<std::string> messages;
    ScheduleScriptsWindows windows(
        &mainWindow, [&](std::string_view text, std::string_view, QWidget*) { messages.emplace_back(text); });

    // With a null second argument the window has no connection, which the "Test" button further
    // down relies on.
    EXPECT_EQ(windows.open(holder, nullptr), 0);
    ScheduleScriptsWindow* window = windows.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows.open(holder, nullptr), 0);
    EXPECT_EQ(windows.window(), window) << "one at a time";
    EXPECT_EQ(window->windowTitle(), "Scripts");
    EXPECT_FALSE(window->isModal());
    // frameGeometry includes the window frame, so the two windows touch without overlapping. With
    // no frame at all, x would be 100 + 400 = 500.
    EXPECT_EQ(window->frameGeometry().x(), mainWindow.frameGeometry().x() + mainWindow.frameGeometry().width());
    EXPECT_EQ(window->frameGeometry().y(), mainWindow.frameGeometry().y());

    using namespace schedule_scripts_ids;
    auto* startField = findControl<ScriptTextField>(window, kStartField);
    // Unlike the trigger editor, this window keeps the empty middle line and adds no newline after
    // the last one.
    EXPECT_EQ(startField->toPlainText(), "preset 2\n\npreset 4");
    EXPECT_FALSE(findControl<QCheckBox>(window, kStartEnabled)->isChecked());
    EXPECT_TRUE(findControl<QCheckBox>(window, kEndEnabled)->isChecked());

    findControl<QCheckBox>(window, kStartEnabled)->click();
    // 4 for the end script plus 2 for the start script just switched on.
    EXPECT_EQ(holder.partFlags(), 6);
    auto* endField = findControl<ScriptTextField>(window, kEndField);
    endField->setPlainText("para 1 1\npara 1 2");
    leave(endField);
    // The holder is written when the field is left. Its scripts count from zero, so endScript(1)
    // is the second line.
    EXPECT_EQ(holder.endCount(), 2);
    EXPECT_STREQ(holder.endScript(1), "para 1 2");

    // Without a connection "Test" says so.
    findControl<QPushButton>(window, kStartTest)->click();
    EXPECT_EQ(messages.size(), 1u);

    // The editor page goes: the window is closed and leaves the holder alone.
    windows.close();
    // window() is null at once, but the widgets live until the deferred delete at the end of the
    // test, which is why startField can still be used below.
    EXPECT_EQ(windows.window(), nullptr);
    startField->setPlainText("changed");
    leave(startField);
    EXPECT_STREQ(holder.startScript(0), "preset 2");
    QApplication::processEvents();
    // processEvents called outside a running event loop does not carry out deferred deletes, so
    // they are requested by type. This destroys the window while the holder and the main window
    // still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace tarvo
