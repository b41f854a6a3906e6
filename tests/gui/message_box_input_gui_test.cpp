// Input while a question is open on the panel: only the box's own buttons
// answer it, and nothing else on the panel or in a block window acts.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "app/block_window.h"
#include "app/main_window.h"
#include "app/qt_panel_windows.h"
#include "gui/support/shell_fixture.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/selector.h"
#include "widgets/volume_control.h"

namespace tarvo::testing {
namespace {

// The limiter's selector lives on this page, and the test must show the page before it can find
// and click that control.
constexpr int kLimiterPage = page_id::Output;
constexpr int kLimiterSelector = control_id::Bs412OnOff; // BS-412 power limiter: row 0 "ON", row 1 "OFF"
constexpr int kLimiterOn = 0;
constexpr int kBlockPage = page_id::WidebandAgc;
// Looked up on the content page while the box is open, so the box's buttons are found like any
// other control of that page.
constexpr int kAnswerNo = 7;

// Sends the press and the release straight to the widget, so both have been handled when this
// returns, unless the press opens a question: then the call stays inside that question's loop
// until it is answered. The release names the left button as its cause but lists no button as
// still down.
void click(QWidget& target, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, target.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &release);
}

// Integer middle of the control's bounds: edges 10 and 31 give 20. Callers use it unscaled as a
// position in the view.
QPoint middle(const Widget& w) {
    const platform::Rect b = w.bounds();
    return QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2);
}

// The first value strikes the pane that also shows the box; the other two go to a separate window,
// which has its own page and focus.
enum class StrayInput { HeadphoneVolumeClick, BlockWindowClick, BlockWindowEnter };

class MessageBoxInput : public ConnectedShellFixture, public ::testing::WithParamInterface<StrayInput> {};

// The question runs its own event loop inside the last click of this test, so code after that
// click waits for the answer. The stray input and the checks made while the box is open therefore
// sit in timers set up beforehand.
TEST_P(MessageBoxInput, InputOutsideTheBoxButtonsNeitherAnswersItNorReachesAControl) {
    Panel& p = shell_->panel();
    p.blockWindows().open(kBlockPage);
    const int blockId = p.blockWindows().windowFor(kBlockPage);
    // Zero means that no window shows this page.
    ASSERT_NE(blockId, 0);
    BlockWindow* blockWindow = shell_->panelWindows().blockWindow(blockId);
    Page* blockPage = p.blockWindows().pageOf(blockId);
    ASSERT_NE(blockWindow, nullptr);
    ASSERT_NE(blockPage, nullptr);
    // A knob of the block page, to click on.
    Widget* blockKnob = nullptr;
    // Takes the first enabled knob. A disabled one could ignore the click by itself, and the test
    // would then pass without proving anything.
    for (int i = 0; i < blockPage->count() && !blockKnob; ++i) {
        Widget* w = blockPage->widgetAt(i);
        if (w->kind() == WidgetType::Knob && w->isEnabled()) blockKnob = w;
    }
    ASSERT_NE(blockKnob, nullptr);

    p.goToPage(kLimiterPage, PageEntry::Direct);
    p.drawPanel();
    auto* limiter = dynamic_cast<Selector*>(p.contentPage()->find(kLimiterSelector));
    ASSERT_NE(limiter, nullptr);
    // Choosing "ON" has to be a real change for the question to come up, so a limiter that is
    // already on stops the test here.
    ASSERT_NE(limiter->selectedIndex(), kLimiterOn) << "the unit starts with the limiter off";
    const int limiterBefore = limiter->selectedIndex();
    auto* volume = dynamic_cast<VolumeControl*>(p.basePage()->find(control_id::Volume));
    ASSERT_NE(volume, nullptr);
    const int volumeBefore = volume->position();
    // Lines received so far belong to connecting and page setup; only later ones count against the
    // stray input.
    const size_t linesBefore = unit().receivedLines().size();

    PaneView& controls = shell_->mainWindow().controlPane();
    // These flags start as failures, so a callback that never runs or leaves early cannot pass for
    // success.
    bool asked = false;
    bool boxKeptFocus = false;
    bool volumeUntouched = false;
    bool blockUntouched = false;
    bool openAfterStrayInput = false;
    // Runs inside the question's loop: the stray input first, then (once
    // that has had its chance to end the loop) a click on "No".
    QTimer::singleShot(0, [&] {
        // If the loop that runs this timer is not the question's, asked stays false and the wait
        // at the end of the test times out after 5 seconds.
        asked = p.box().isOpen();
        if (!asked) return;
        Page* box = p.focusPage();
        // The focus and state are taken just before the input, so that the comparison below shows
        // only what the input changed.
        const int boxFocus = box->current();
        const int blockFocus = blockPage->current();
        const WidgetState blockState = blockPage->currentWidget()->state();
        switch (GetParam()) {
        case StrayInput::HeadphoneVolumeClick: click(controls, middle(*volume)); break;
        case StrayInput::BlockWindowClick: click(*blockWindow->findChild<PaneView*>(), middle(*blockKnob)); break;
        case StrayInput::BlockWindowEnter: {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The key goes to the block window itself, not to a pane inside it, as it would when
            // that window is the active one.
            QCoreApplication::sendEvent(blockWindow, &enter);
            break;
        }
        }
        // Both the page and the control on it must be the same: focus could leave the box
        // altogether or just move from one of its buttons to another.
        boxKeptFocus = p.focusPage() == box && box->current() == boxFocus;
        volumeUntouched = volume->state() == WidgetState::Normal && volume->position() == volumeBefore;
        blockUntouched = blockPage->current() == blockFocus && blockPage->currentWidget()->state() == blockState;
        // A second timer gives the loop a turn in which to end if the stray input answered. It may
        // use only the test's own locals by reference, because box, boxFocus and the others above
        // are gone once the outer callback returns.
        QTimer::singleShot(0, [&] {
            openAfterStrayInput = p.box().isOpen();
            if (!openAfterStrayInput) return;
            Widget* no = p.contentPage()->find(kAnswerNo);
            if (no) click(controls, middle(*no));
            if (p.box().isOpen()) p.box().close(); // never leave the test inside the loop
        });
    });
    // A click on the "ON" row asks first.
    click(controls, QPoint(limiter->x() + 4, limiter->y() + 2));
    // Needs both halves: a closed box alone would also be true if the question had never been
    // asked.
    ASSERT_TRUE(spinUntil([&] { return asked && !p.box().isOpen(); }, 5000));

    EXPECT_TRUE(boxKeptFocus) << "the box lost its focus to the stray input";
    EXPECT_TRUE(volumeUntouched) << "the stray input reached the headphone volume";
    EXPECT_TRUE(blockUntouched) << "the stray input reached the block window";
    EXPECT_TRUE(openAfterStrayInput) << "the stray input answered the question";
    EXPECT_EQ(limiter->selectedIndex(), limiterBefore) << "the limiter switched without a Yes";
    // Leaves time for a line that was sent late to reach the unit before the list is read.
    spin(300);
    const auto lines = unit().receivedLines();
    // With 40 lines before and 42 now, the lines at 40 and 41 are each reported as a failure.
    for (size_t i = linesBefore; i < lines.size(); ++i) ADD_FAILURE() << "sent to the unit: " << lines[i];
}

INSTANTIATE_TEST_SUITE_P(Strays, MessageBoxInput,
                         ::testing::Values(StrayInput::HeadphoneVolumeClick, StrayInput::BlockWindowClick,
                                           StrayInput::BlockWindowEnter),
                         [](const ::testing::TestParamInfo<StrayInput>& info) -> std::string {
                             // These names become part of the test names, so they must be unique
                             // and made of plain letters and digits.
                             switch (info.param) {
                             case StrayInput::HeadphoneVolumeClick: return "HeadphoneVolumeClick";
                             case StrayInput::BlockWindowClick: return "BlockWindowClick";
                             case StrayInput::BlockWindowEnter: return "BlockWindowEnter";
                             }
                             return "Unknown";
                         });

} // namespace
} // namespace tarvo::testing
