// The meter refresh slows down once an off-line program has nothing left to
// move, and nothing it should show is lost while it rests.
#include <gtest/gtest.h>

#include "app/meter_refresh_pace.h"
#include "app/qt_panel_windows.h"
#include "gui/support/shell_fixture.h"
#include "panel/panel.h"
#include "platform/qt/qt_surface.h"
#include "support/sim_process.h"

namespace tarvo::testing {
namespace {

using MeterRefreshRest = ShellFixture;

// Long enough for the quiet run of refreshes on a loaded machine.
constexpr int kRestLimitMs = 20000;

TEST_F(MeterRefreshRest, OffLineItRestsShowsWhatChangesAndWakesForASession) {
    Panel& panel = shell_->panel();
    ASSERT_TRUE(spinUntil([&] { return shell_->meterPace().resting(); }, kRestLimitMs));

    // A status text set while resting still reaches the window.
    const QImage before = shell_->panelWindows().meterImage().copy();
    panel.setStatusLineText("Resting panel");
    ASSERT_TRUE(spinUntil([&] { return shell_->panelWindows().meterImage() != before; }));

    // A session brings the 30 ms back and keeps it while connected.
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    ASSERT_EQ(connect(unit), 0);
    ASSERT_TRUE(spinUntil([&] { return !shell_->meterPace().resting(); }));
    spin(MeterRefreshPace::kQuietRefreshesToRest * MeterRefreshPace::kActiveMs + 500);
    EXPECT_FALSE(shell_->meterPace().resting()) << "connected, the meters keep their pace";
}

} // namespace
} // namespace tarvo::testing
