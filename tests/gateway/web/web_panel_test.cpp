#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include "gateway/web/support/web_main_menu.h"
#include "gateway/web/web_panel.h"
#include "panel/panel.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"
#include "widgets/widget.h"

namespace tarvo::gateway {
namespace {

constexpr int kWaitTurnsMs = 50;

// A real panel (no unit) with its web side on this thread, in a session on the main menu.
class WebPanelWait : public ::testing::Test {
protected:
    WebPanelWait() {
        testing::qtApp();
        testing::openMainMenuOnTheWeb(panel, web);
    }
    ~WebPanelWait() override { panel.attachWindows(nullptr, nullptr); }
    int focused() const {
        Widget* w = panel.focusedWidget();
        return w ? w->controlId() : 0;
    }

    Panel panel;
    WebPanel web{panel};
};

TEST_F(WebPanelWait, InputThatArrivesWhileTheUnitIsAwaitedRunsWhenTheWaitIsOver) {
    const int before = focused();
    WebInput next{WebInputType::Key, {PaneId::Controls, 0}};
    next.key = keys::PageDown;
    bool deadlineReached = false;
    int focusDuringWait = -1;
    // The wait ends a while after the input came in; timers and queued calls go on meanwhile.
    QTimer::singleShot(0, [&] { web.input().submit(next); });
    QTimer::singleShot(kWaitTurnsMs, [&] {
        focusDuringWait = focused();
        deadlineReached = true;
    });
    web.waitUntil([&] { return deadlineReached; });
    EXPECT_EQ(focusDuringWait, before) << "the input ran during the wait";
    EXPECT_EQ(web.input().pending(), 1u);
    EXPECT_TRUE(testing::spinUntil([&] { return focused() != before; })) << "the input never ran";
}

} // namespace
} // namespace tarvo::gateway
