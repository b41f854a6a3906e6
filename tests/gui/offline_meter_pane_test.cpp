// The meters pane once the session with the unit is over, however it ended:
// "OFF-LINE" on both sides of the status line, no clock, no input indicator.
#include <QImage>
#include <QTimer>
#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "app/link_event_handler.h"
#include "app/qt_panel_windows.h"
#include "gui/support/shell_fixture.h"
#include "link/link_events.h"
#include "panel/panel.h"
#include "resources/bitmap_ids.h"
#include "resources/bitmap_resources.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

// Where the meters pane shows the input indicator (pane pixels).
const QRect kIndicatorBox(9, 11, 38, 9);
constexpr const char* kOffLine = "OFF-LINE";

// What the meters pane shows at one moment.
struct PaneState {
    std::string left;
    std::string right;
    bool indicatorDrawn = false;
};

enum class SessionEnd { Reboot, UnitGone, Disconnect };

struct Ending {
    const char* name;
    SessionEnd how;
};
void PrintTo(const Ending& e, std::ostream* out) { *out << e.name; }

class OffLineMeterPane : public ConnectedShellFixture, public ::testing::WithParamInterface<Ending> {
protected:
    // Whether the indicator's box of the pane differs from the background.
    bool indicatorDrawn() {
        const QImage pane = shell_->panelWindows().meterImage().convertToFormat(QImage::Format_RGB32);
        const QImage background = res::loadBitmap(res::kMeterBackground).convertToFormat(QImage::Format_RGB32);
        const double scale = static_cast<double>(pane.width()) / background.width();
        for (int y = kIndicatorBox.top(); y <= kIndicatorBox.bottom(); ++y)
            for (int x = kIndicatorBox.left(); x <= kIndicatorBox.right(); ++x)
                if (pane.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)) != background.pixel(x, y))
                    return true;
        return false;
    }
    PaneState now() {
        const Panel& panel = shell_->panel();
        return {panel.statusLineText(), panel.statusLineClock(), indicatorDrawn()};
    }
    static bool showsUnitState(const PaneState& s) { return s.right != kOffLine && s.indicatorDrawn; }
    static void expectOffLine(const PaneState& s, const char* when) {
        EXPECT_EQ(s.left, kOffLine) << when;
        EXPECT_EQ(s.right, kOffLine) << when;
        EXPECT_FALSE(s.indicatorDrawn) << when;
    }
    void endSession(SessionEnd how) {
        switch (how) {
        case SessionEnd::Reboot:
            // The user reads the question for a while; the unit's reports
            // (its clock every second) wait in the queue meanwhile.
            shell_->setQuestionPresenter([](std::string_view, std::string_view) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                return true;
            });
            shell_->command(menu::Reboot);
            break;
        case SessionEnd::UnitGone:
            unit().stop();
            ASSERT_TRUE(spinUntil([&] { return !messages_.empty(); }, 10000));
            break;
        case SessionEnd::Disconnect: shell_->command(menu::Disconnect); break;
        }
    }
};

TEST_P(OffLineMeterPane, ShowsNoStateOfTheUnitOnceTheSessionIsOver) {
    // The unit's clock and its input source are on show.
    ASSERT_TRUE(spinUntil([&] { return showsUnitState(now()); }, 10000))
        << "right text " << now().right << ", indicator " << now().indicatorDrawn;

    // What the pane shows soon after the session was ended, while ending it
    // may still keep the program waiting for the unit.
    std::optional<PaneState> soonAfter;
    QTimer::singleShot(1000, [&] { soonAfter = now(); });
    endSession(GetParam().how);
    ASSERT_TRUE(spinUntil([&] { return soonAfter.has_value(); }, 10000));
    expectOffLine(*soonAfter, "soon after the end");

    // Reports the unit sent before it went are handled by now.
    spin(1500);
    EXPECT_NE(shell_->panel().sessionResult(), 0);
    expectOffLine(now(), "once everything queued was handled");
}

// Reports the unit sent before the link closed may still wait in the queue
// when the panel is off-line; each is handled then without showing anything.
TEST_P(OffLineMeterPane, ReportsHandledOnceOffLineShowNothing) {
    ASSERT_TRUE(spinUntil([&] { return showsUnitState(now()); }, 10000));
    endSession(GetParam().how);
    ASSERT_TRUE(spinUntil([&] { return now().left == kOffLine; }, 10000));
    struct Report {
        int32_t id;
        int64_t first;
        int64_t second;
        const char* what;
    };
    for (const Report& r :
         {Report{link_event::Value, 1, 1, "the input source (control 401)"},
          Report{link_event::Presets, 0, 0, "the presets"}, Report{link_event::Clock, 0, 0, "the clock"}}) {
        shell_->linkEvents().handle(r.id, r.first, r.second);
        spin(100); // the meters pane is drawn every 30 ms
        expectOffLine(now(), r.what);
    }
}

INSTANTIATE_TEST_SUITE_P(Session, OffLineMeterPane,
                         ::testing::Values(Ending{"RebootEntireSystem", SessionEnd::Reboot},
                                           Ending{"UnitGone", SessionEnd::UnitGone},
                                           Ending{"Disconnect", SessionEnd::Disconnect}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvo::testing
