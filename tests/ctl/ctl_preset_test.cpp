// The preset commands of tarvo-ctl against the simulated unit: what the
// unit receives, what it answers, and that its questions are answered only
// with --confirm.
#include <gtest/gtest.h>

#include <algorithm>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// Given to the fixture's unit and to every run, so a refusal in these tests concerns the preset
// and not the login.
constexpr const char* kPresetPassword = "Ctl-Preset-3";

// One unit serves all runs of a test, though each ctl() call is a separate run of the program. A
// preset selected, edited or renamed in one run is therefore what the next run finds.
class CtlPresetTest : public ::testing::Test {
protected:
    CtlRun ctl(std::vector<std::string> args) { return runCtlOn(sim_.target(), kPresetPassword, std::move(args)); }
    SimProcess sim_{{"--password", kPresetPassword}};
};

TEST_F(CtlPresetTest, SelectsByNameAndByNumber) {
    ASSERT_TRUE(sim_.started());
    CtlRun run = ctl({"preset", "select", "Jazz"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    // The unit is addressed by number: the program looks up Jazz and sends 6.
    EXPECT_TRUE(sim_.hasReceived("preset 6"));
    // A second run asks the unit itself, which shows that the selection took effect and was not
    // just sent.
    run = ctl({"--json", "status"});
    EXPECT_NE(run.out.find("\"name\":\"Jazz\""), std::string::npos) << run.out;
    run = ctl({"preset", "select", "2"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_TRUE(sim_.hasReceived("preset 2"));
    // --confirm where the unit asks nothing: selected, not a wait for a question.
    run = ctl({"preset", "select", "Jazz", "--confirm"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    run = ctl({"preset", "select", "No Such Preset"});
    // An unknown name counts as a mistake in the command, so it ends with Usage and not
    // UnitRefused.
    EXPECT_EQ(run.status, status::Usage) << run.err;
}

TEST_F(CtlPresetTest, UnsavedChangesAreLostOnlyWithConfirm) {
    ASSERT_TRUE(sim_.started());
    // Creates the unsaved change. The test stops if this fails, since without a change the unit
    // would have nothing to ask about.
    ASSERT_EQ(ctl({"set", "Clipper Drive", "+1.0dB"}).status, status::Ok);
    CtlRun run = ctl({"preset", "select", "Jazz"});
    EXPECT_EQ(run.status, status::NeedsConfirmation) << run.err;
    EXPECT_NE(run.err.find("--confirm"), std::string::npos) << run.err;
    // "y" is the answer that lets the unit drop the changes, so it may not be sent until --confirm
    // is given.
    EXPECT_FALSE(sim_.hasReceived("y"));
    run = ctl({"preset", "select", "Jazz", "--confirm"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_TRUE(sim_.hasReceived("y"));
}

TEST_F(CtlPresetTest, DeletesOnlyWithConfirm) {
    ASSERT_TRUE(sim_.started());
    CtlRun run = ctl({"preset", "delete", "Late Night"});
    EXPECT_EQ(run.status, status::NeedsConfirmation) << run.err;
    // Here the delete command itself is held back, not just the answer to a question. Late Night
    // is preset 12.
    EXPECT_FALSE(sim_.hasReceived("delete 12"));
    run = ctl({"preset", "delete", "Late Night", "--confirm"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_TRUE(sim_.hasReceived("delete 12"));
    // The list is read again from the unit, so the preset must be gone there too.
    run = ctl({"presets"});
    EXPECT_EQ(run.out.find("Late Night"), std::string::npos) << run.out;
}

// The changes that work come first and are checked together in one listing; the attempts on the
// factory preset Jazz follow.
TEST_F(CtlPresetTest, SavesAsRenamesAndRefusesFactoryPresets) {
    ASSERT_TRUE(sim_.started());
    CtlRun run = ctl({"preset", "save-as", "Evening"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    run = ctl({"preset", "rename", "Morning Drive", "Breakfast", "--confirm"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    run = ctl({"presets"});
    EXPECT_NE(run.out.find("Evening"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Breakfast"), std::string::npos) << run.out;
    // With --confirm given, the program cannot stop at NeedsConfirmation, so the status shows the
    // refusal itself.
    run = ctl({"preset", "rename", "Jazz", "Smooth", "--confirm"});
    EXPECT_EQ(run.status, status::UnitRefused) << run.err;
    run = ctl({"preset", "save-as", "Jazz"});
    EXPECT_EQ(run.status, status::UnitRefused) << run.err;
}

} // namespace
} // namespace tarvo::testing
