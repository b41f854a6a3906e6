// The file commands of tarvo-ctl: preset and system files written from and
// loaded into the simulated unit, questions answered only with --confirm,
// damaged files refused before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// Shared by the fixture's unit and every run made through ctl(), so none of these tests fails at
// the login.
constexpr const char* kFilePassword = "Ctl-File-8";
// The first byte of a preset file. The round trip expects it in a saved file, and the damaged file
// test changes it to get a file that must be refused.
constexpr char kFormatByte = 2;

// Each test gets its own unit and folder, but all runs within a test talk to the same unit. What
// it has received therefore adds up from run to run, and the checks on received lines depend on
// that.
class CtlFileTest : public ::testing::Test {
protected:
    CtlRun ctl(std::vector<std::string> args) { return runCtlOn(sim_.target(), kFilePassword, std::move(args)); }
    SimProcess sim_{{"--password", kFilePassword}};
    TempFolder folder_;
};

TEST_F(CtlFileTest, PresetFileRoundTrip) {
    ASSERT_TRUE(sim_.started());
    const std::string path = folder_.file("on-air.prs");
    CtlRun run = ctl({"file", "save-preset", path});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    const std::string bytes = TempFolder::read(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], kFormatByte);

    // The count so far is the baseline: the load without --confirm must leave it as it is, and the
    // confirmed one must raise it.
    const size_t before = sim_.receivedStartingWith("para ");
    run = ctl({"file", "load-preset", path});
    EXPECT_EQ(run.status, status::NeedsConfirmation) << run.err;
    EXPECT_EQ(sim_.receivedStartingWith("para "), before) << "values sent without --confirm";
    run = ctl({"file", "load-preset", path, "--confirm"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_GT(sim_.receivedStartingWith("para "), before);
}

TEST_F(CtlFileTest, SystemFileRoundTrip) {
    ASSERT_TRUE(sim_.started());
    const std::string path = folder_.file("unit.sya");
    CtlRun run = ctl({"file", "save-system", path});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    EXPECT_EQ(TempFolder::read(path).size(), 193u);
    run = ctl({"file", "load-system", path});
    EXPECT_EQ(run.status, status::NeedsConfirmation) << run.err;
    // Covers the save as well as the unconfirmed load: neither may send a system value.
    EXPECT_EQ(sim_.receivedStartingWith("syspara "), 0u);
    run = ctl({"file", "load-system", path, "--confirm"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_GT(sim_.receivedStartingWith("syspara "), 0u);
}

TEST_F(CtlFileTest, DamagedOrMissingFilesAreRefusedBeforeAnythingIsSent) {
    ASSERT_TRUE(sim_.started());
    const std::string good = folder_.file("good.prs");
    ASSERT_EQ(ctl({"file", "save-preset", good}).status, status::Ok);
    std::string bytes = TempFolder::read(good);
    // Turns 2 into 3 and leaves the other bytes alone, so the format is the only reason to refuse
    // this file.
    bytes[0] = kFormatByte + 1;
    const std::string otherFormat = folder_.file("other.prs");
    TempFolder::write(otherFormat, bytes);
    // The loads carry --confirm so that they cannot stop at NeedsConfirmation and must reach the
    // file itself. The last case fails on writing, because its folder does not exist.
    const std::vector<std::vector<std::string>> cases = {
        {"file", "load-preset", otherFormat, "--confirm"},
        {"file", "load-preset", folder_.file("missing.prs"), "--confirm"},
        {"file", "load-system", folder_.file("missing.sya"), "--confirm"},
        {"file", "save-preset", folder_.file("no-such-folder/x.prs")},
    };
    for (const auto& args : cases) {
        const CtlRun run = ctl(args);
        EXPECT_EQ(run.status, status::Failed) << args[2] << "\n" << run.err;
        EXPECT_NE(run.err.find("Failed to"), std::string::npos) << run.err;
    }
    // These totals include the good save at the start, so they also show that saving a preset
    // sends no values to the unit.
    EXPECT_EQ(sim_.receivedStartingWith("para "), 0u);
    EXPECT_EQ(sim_.receivedStartingWith("syspara "), 0u);
}

} // namespace
} // namespace tarvo::testing
