/*
 * Drives the desktop shell with synthetic key and mouse events and checks which window or page
 * reacts. The block window tests open pages in windows of their own and follow them by id, from
 * page to window and back. The input tests check that keys arriving during a wait or pause act
 * only afterwards, and that a press does not outlive its widget. Events sent directly act before
 * the call returns; posted ones need the event loop, which is why some checks spin first.
 */
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "app/block_window.h"
#include "panel/input_router.h"
#include "app/main_thread_wait.h"
#include "app/main_window.h"
#include "app/pane_view.h"
#include "app/qt_panel_windows.h"
#include "gui/support/shell_fixture.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/widget.h"

namespace tarvo::testing {
namespace {

constexpr int kFirstBlockPage = page_id::WidebandAgc;
constexpr int kSecondBlockPage = page_id::AgcCrossover;

using BlockWindows = ShellFixture;

void sendKey(QWidget& target, QEvent::Type type, int key, bool autoRepeat) {
    // sendEvent delivers at once to the given widget, whichever has the focus, and does not take
    // ownership, so the event can live on the stack.
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(&target, &e);
}

// In a block window keys act on press, so a held key repeats.
TEST_F(BlockWindows, HeldPageDownRepeatsInABlockWindow) {
    Panel& p = shell_->panel();
    p.blockWindows().open(kFirstBlockPage);
    const int id = p.blockWindows().windowFor(kFirstBlockPage);
    // Id 0 means that the page has no block window.
    ASSERT_NE(id, 0);
    BlockWindow* window = shell_->panelWindows().blockWindow(id);
    ASSERT_NE(window, nullptr);
    Page* page = p.blockWindows().pageOf(id);
    ASSERT_NE(page, nullptr);
    const int start = page->current();
    // No release is sent: the step must come from the press alone.
    sendKey(*window, QEvent::KeyPress, Qt::Key_PageDown, false);
    const int once = page->current();
    EXPECT_NE(once, start);
    sendKey(*window, QEvent::KeyPress, Qt::Key_PageDown, true); // auto-repeat
    EXPECT_NE(page->current(), once) << "a repeated press did not step again";
}

TEST_F(BlockWindows, ASecondOpenOfThePageActivatesTheFirstWindow) {
    Panel& p = shell_->panel();
    p.blockWindows().open(kFirstBlockPage);
    const int id = p.blockWindows().windowFor(kFirstBlockPage);
    p.blockWindows().open(kFirstBlockPage);
    // A second window for the page would have shown up as a different id.
    EXPECT_EQ(p.blockWindows().windowFor(kFirstBlockPage), id);
}

TEST_F(BlockWindows, ClosingOneOfTwoKeepsTheOtherRefreshed) {
    Panel& p = shell_->panel();
    p.blockWindows().open(kFirstBlockPage);
    p.blockWindows().open(kSecondBlockPage);
    const int first = p.blockWindows().windowFor(kFirstBlockPage);
    ASSERT_NE(first, 0);
    ASSERT_NE(p.blockWindows().windowFor(kSecondBlockPage), 0);
    shell_->panelWindows().blockWindow(first)->close();
    // Gives the event loop time to finish the close before the bookkeeping is read.
    spin(50);
    EXPECT_EQ(p.blockWindows().windowFor(kFirstBlockPage), 0);
    EXPECT_TRUE(p.blockWindows().anyOpen()) << "the other block window is still open";
    // The id is looked up again after the first close, so this also needs the second page's entry
    // to have survived it.
    shell_->panelWindows().blockWindow(p.blockWindows().windowFor(kSecondBlockPage))->close();
    spin(50);
    EXPECT_FALSE(p.blockWindows().anyOpen());
}

// Return in a block window closes that window, whichever window is the
// active one (without a window manager none may be); the main panel stays
// where it was.
enum class ReturnBy { EnterKey, Click };

// Runs each TEST_P once with the Enter key and once with a mouse click, in a shell of the
// connected fixture.
class BlockWindowReturn : public ConnectedShellFixture, public ::testing::WithParamInterface<ReturnBy> {
protected:
    static constexpr int kRenamePage = page_id::RenameDeletePresets;

    // Returns void because the ASSERT macros need it. A failed one leaves only this function, and
    // the test goes on to its own checks.
    void press(BlockWindow& window, Page& page, ReturnBy how) {
        if (how == ReturnBy::EnterKey) {
            sendKey(window, QEvent::KeyPress, Qt::Key_Return, false);
            return;
        }
        Widget* button = page.find(control_id::ReturnButton);
        ASSERT_NE(button, nullptr);
        auto* view = window.findChild<PaneView*>();
        ASSERT_NE(view, nullptr);
        // A button knows its size once it has been drawn.
        ASSERT_TRUE(spinUntil([&] { return !button->bounds().isEmpty(); }));
        const platform::Rect b = button->bounds();
        // Bounds are in unzoomed pane coordinates, the event in view pixels. With left 10, right
        // 31 and zoom 2 the centre is 20.5 and x becomes 41; dividing by 2.0 keeps the half.
        const QPointF at((b.left + b.right) / 2.0 * view->zoom(), (b.top + b.bottom) / 2.0 * view->zoom());
        QMouseEvent down(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &down);
        // The last button argument is the state after the event, so the release has no button held
        // while the press has the left one.
        QMouseEvent up(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(view, &up);
    }
};

TEST_P(BlockWindowReturn, ClosesTheWindowItWasPressedInWhileAnotherIsActive) {
    Panel& p = shell_->panel();
    p.goToPage(page_id::Process, PageEntry::FromMenu);
    p.blockWindows().open(kFirstBlockPage);
    const int id = p.blockWindows().windowFor(kFirstBlockPage);
    ASSERT_NE(id, 0);
    BlockWindow* window = shell_->panelWindows().blockWindow(id);
    ASSERT_NE(window, nullptr);
    shell_->mainWindow().activateWindow();
    // The result is ignored on purpose: without a window manager the main window may never become
    // active. The test needs only that the block window is not, which the next line asserts.
    spinUntil([&] { return QApplication::activeWindow() == &shell_->mainWindow(); }, 1000);
    ASSERT_NE(QApplication::activeWindow(), window);
    Page* page = p.blockWindows().pageOf(id);
    ASSERT_NE(page, nullptr);
    // Enter acts on the current widget, so Return must be it, or the key case would test another
    // button.
    ASSERT_EQ(page->currentWidget()->controlId(), control_id::ReturnButton);
    const std::string helpBefore = p.helpLineText();

    press(*window, *page, GetParam());
    // The window may close in a later turn of the event loop, so this waits up to two seconds.
    EXPECT_TRUE(spinUntil([&] { return p.blockWindows().windowFor(kFirstBlockPage) == 0; }, 2000))
        << "the window stayed open";
    EXPECT_EQ(p.currentPageId(), page_id::Process) << "the main panel moved";
    // An unchanged help line shows that the press left the main panel's text alone as well.
    EXPECT_EQ(p.helpLineText(), helpBefore);
}

// The other way round: Return on the main panel goes back there even while
// a block window is the active one, and leaves the block window open.
TEST_F(BlockWindowReturn, ReturnOnThePanelWhileABlockWindowIsActiveGoesBack) {
    Panel& p = shell_->panel();
    p.goToPage(page_id::Preset, PageEntry::FromMenu);
    // A sub page gives Return somewhere to go back to: from here it must lead to the Preset page.
    p.goToSubPage(kRenamePage);
    ASSERT_EQ(p.focusedWidget()->controlId(), control_id::ReturnButton);
    p.blockWindows().open(kFirstBlockPage);
    const int id = p.blockWindows().windowFor(kFirstBlockPage);
    BlockWindow* window = shell_->panelWindows().blockWindow(id);
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    // The case depends on the block window really being active, so it is skipped where that cannot
    // be had.
    if (!spinUntil([&] { return QApplication::activeWindow() == window; }, 1000))
        GTEST_SKIP() << "this platform does not activate windows";

    sendKey(shell_->mainWindow(), QEvent::KeyPress, Qt::Key_Return, false);
    sendKey(shell_->mainWindow(), QEvent::KeyRelease, Qt::Key_Return, false);
    EXPECT_EQ(p.currentPageId(), page_id::Preset);
    // A close that was only queued would happen in this time and be seen by the next check.
    spin(50);
    EXPECT_EQ(p.blockWindows().windowFor(kFirstBlockPage), id) << "the block window was closed";
}

INSTANTIATE_TEST_SUITE_P(Presses, BlockWindowReturn, ::testing::Values(ReturnBy::EnterKey, ReturnBy::Click));

using Input = ShellFixture;

// While the main thread waits for the unit, a key is kept and handled after.
TEST_F(Input, InputDuringAWaitIsHeldAndDeliveredAfterwards) {
    Panel& p = shell_->panel();
    const int start = p.focusPage()->current();
    auto& window = shell_->mainWindow();
    bool posted = false;
    int duringWait = -1;
    // The condition is called repeatedly. Its first call posts the key from inside the wait and
    // returns false; a later call turns the event loop, notes the focus and ends the wait.
    shell_->waits().until([&] {
        if (!posted) {
            // postEvent takes ownership, so these events must come from the heap.
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
            QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier));
            posted = true;
            return false;
        }
        QCoreApplication::processEvents();
        duringWait = p.focusPage()->current();
        return true;
    });
    // The starting value -1 also makes this fail if the second pass never ran.
    EXPECT_EQ(duringWait, start) << "a key acted inside the wait";
    spinUntil([&] { return p.focusPage()->current() != start; }, 1000);
    EXPECT_NE(p.focusPage()->current(), start) << "the held key was lost";
}

// An operation's pause: it lasts its time, timers go on, a key waits until after.
TEST_F(Input, APauseLetsTimersRunAndHoldsInputForItsTime) {
    Panel& p = shell_->panel();
    const int start = p.focusPage()->current();
    // Posted before the pause but not yet handled, so the keys first meet the event loop inside
    // it.
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(&shell_->mainWindow(), new QKeyEvent(type, Qt::Key_PageDown, Qt::NoModifier));
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    QElapsedTimer took;
    took.start();
    shell_->waits().pause(200);
    // One millisecond of tolerance for timer rounding.
    EXPECT_GE(took.elapsed(), 199);
    // A 10 ms timer could fire about 20 times in 200 ms; asking for 5 leaves room for a slow
    // machine.
    EXPECT_GE(ticks, 5) << "timers stood still during the pause";
    EXPECT_EQ(p.focusPage()->current(), start) << "a key acted inside the pause";
    EXPECT_TRUE(spinUntil([&] { return p.focusPage()->current() != start; }, 1000)) << "the held key was lost";
}

// A press remembers its widget; once that page has gone, a drag does nothing.
TEST_F(Input, ADragAfterThePageWentAwayTouchesNothing) {
    Panel& p = shell_->panel();
    p.goToPage(kFirstBlockPage, PageEntry::Direct);
    // Drawing comes first because widgets get their bounds from it, and the press below is aimed
    // by them.
    p.drawPanel();
    ASSERT_NE(p.contentPage(), nullptr);
    Widget* target = nullptr;
    // Takes the first enabled knob; the null test covers positions without a widget.
    for (int i = 0; i < p.contentPage()->count() && !target; ++i) {
        Widget* w = p.contentPage()->widgetAt(i);
        if (w && w->kind() == WidgetType::Knob && w->isEnabled()) target = w;
    }
    ASSERT_NE(target, nullptr);
    // A copy, because the drag below still needs the position after the knob is gone.
    const platform::Rect b = target->bounds();
    const PaneEvent pane{PaneId::Controls, 0};
    shell_->input().leftButtonDown(pane, b.left + 2, b.top + 2);
    ASSERT_EQ(shell_->input().pressed(), target);
    p.goToPage(page_id::MainMenu, PageEntry::Direct); // the knob's page is destroyed
    // From here target points to a destroyed widget and must not be dereferenced; the router has
    // to have dropped its own pointer too.
    EXPECT_EQ(shell_->input().pressed(), nullptr);
    // With the button still held, this is a drag of 58 to the right of the press.
    shell_->input().mouseMove(pane, b.left + 60, b.top + 2, true); // no use of the old knob
    EXPECT_EQ(p.currentPageId(), page_id::MainMenu);
}

} // namespace
} // namespace tarvo::testing
