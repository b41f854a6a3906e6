/*
 * Checks how the panel turns control positions into the unit's values and back. setValue writes
 * the converted value into the link's cells and starts the ValueChange timer for a grace period;
 * getValue converts the cell back into a position. Timers are only recorded here, so a test ends
 * the period by calling valueChangeTimerExpired itself.
 */
#include <gtest/gtest.h>

#include "panel/panel.h"
#include "tables/param_class.h"
#include "panel/support/panel_fixture.h"
#include "tables/control_ids.h"
#include "tables/timer_ids.h"

namespace tarvo::testing {
namespace {

using PanelValues = PanelFixture;

TEST_F(PanelValues, ProcessingChangeMarksThePresetAndOpensTheGracePeriod) {
    panel.setStatusLineText("Preset: Rock");
    EXPECT_EQ(panel.setValue(control_id::WidebandAgcDrive, 5), 0);
    EXPECT_TRUE(panel.presetModified());
    EXPECT_EQ(panel.statusLineText(), "Preset: Rock *");
    EXPECT_TRUE(panel.valueChangePending());
    ASSERT_TRUE(timers.isTimerActive(timer_id::ValueChange));
    EXPECT_EQ(timers.active[timer_id::ValueChange], 500);
    // The cell holds the unit's value (reversed map: 18 at position 0).
    EXPECT_EQ(link.cells().value(0, 662), 13);
    // Position 5 was stored as 18 - 5 = 13, and reading reverses it: 18 - 13 = 5.
    EXPECT_EQ(panel.getValue(control_id::WidebandAgcDrive), 5);

    panel.setValue(control_id::WidebandAgcDrive, 6); // a second change restarts the timer, marks nothing twice
    EXPECT_EQ(timers.starts, 2);
    EXPECT_EQ(panel.statusLineText(), "Preset: Rock *");

    panel.valueChangeTimerExpired();
    EXPECT_FALSE(panel.valueChangePending());
    EXPECT_FALSE(timers.isTimerActive(timer_id::ValueChange));
}

// A system parameter opens the grace period like any other change, but is no part of the preset
// and so must not mark it.
TEST_F(PanelValues, SystemParameterChangeLeavesThePresetUnmarked) {
    EXPECT_EQ(panel.setValue(control_id::InputGainLeft, 90), 0);
    EXPECT_FALSE(panel.presetModified());
    EXPECT_TRUE(panel.valueChangePending());
    EXPECT_EQ(panel.getValue(control_id::InputGainLeft), 90);
}

// The refusal code depends on the id: 10 for the meter, -1 for the others. Either way no timer
// starts and reading gives 0.
TEST_F(PanelValues, IdsThatAreNoParameterAreRefused) {
    struct Case {
        int id;
        int result;
    };
    for (const Case c : {Case{control_id::PresetBox, -1}, Case{control_id::GainMeterLow, 10},
                         Case{control_id::MainMenuButton, -1}, Case{0, -1}}) {
        EXPECT_EQ(panel.setValue(c.id, 1), c.result) << c.id;
        EXPECT_EQ(panel.getValue(c.id), 0) << c.id;
    }
    EXPECT_FALSE(panel.valueChangePending());
    EXPECT_EQ(timers.starts, 0);
}

TEST_F(PanelValues, UnknownCellsShowAsPositionZero) {
    // Every cell is unknown before a session; none may show as a huge position.
    for (int id : {control_id::WidebandAgcDrive, control_id::WidebandAttack, control_id::InputGainLeft,
                   control_id::Separation, control_id::Bs412OnOff, control_id::ClipperDrive}) {
        EXPECT_EQ(panel.getValue(id), 0) << id;
    }
    // Known but out of range: 18 - 40000 is no position, so it must read as 0 too.
    link.cells().setValue(0, 662, 40000);
    EXPECT_EQ(panel.getValue(control_id::WidebandAgcDrive), 0);
}

// Separation is reversed over 3, so position 3 is stored as 0 and 0 as 3; LowBandRelease is stored
// unchanged; PowerLimiter starts at 82.
TEST_F(PanelValues, ReversedAndOffsetMapsRoundTrip) {
    struct Case {
        int id;
        int position;
        int unitValue;
    };
    for (const Case c : {Case{control_id::Separation, 3, 0}, Case{control_id::Separation, 0, 3},
                         Case{control_id::WidebandAttack, 0, 2}, Case{control_id::LowBandRelease, 5, 5},
                         Case{control_id::PowerLimiter, 0, 82}}) {
        panel.setValue(c.id, c.position);
        // Class and number together address the cell, which spares the table above its cell
        // numbers.
        const ParamRef ref = paramClassOf(c.id);
        EXPECT_EQ(link.cells().value(static_cast<int>(ref.paramClass), ref.number), c.unitValue) << c.id;
        EXPECT_EQ(panel.getValue(c.id), c.position) << c.id;
    }
}

} // namespace
} // namespace tarvo::testing
