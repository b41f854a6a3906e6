// get and set by caption or id, shown and taken as value labels or positions.
#include <gtest/gtest.h>

#include <algorithm>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// The simulated unit is started with this password and each call of the tool gives the same one,
// so logging in is not what these tests vary.
constexpr const char* kValuePassword = "Ctl-Value-5";

// A row gives what set is called with and the exit status it must end with. The shown text counts
// only when that status is Ok; the rows that are refused leave it empty.
struct SetCase {
    const char* name;
    std::string control;
    std::string value;
    int status;
    std::string shown; // what get shows afterwards, when the set succeeded
};

// The cases share no state: the body starts a new simulated unit for each row, so a value set by
// one row cannot reach another.
class CtlSetGet : public ::testing::TestWithParam<SetCase> {};

// Set and get are two runs of the tool against one simulated unit, so the value must outlast the
// first connection. A refused set ends the test after its status check, since there is then no new
// value to read back.
TEST_P(CtlSetGet, SetThenGet) {
    const SetCase& c = GetParam();
    SimProcess sim({"--password", kValuePassword});
    ASSERT_TRUE(sim.started());
    CtlRun run = runCtlOn(sim.target(), kValuePassword, {"set", c.control, c.value});
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status != status::Ok) return;
    run = runCtlOn(sim.target(), kValuePassword, {"get", c.control});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    // The colon and space in front and the newline behind pin the whole value. Without them a
    // search for -5.7dB would also accept -15.7dB.
    EXPECT_NE(run.out.find(": " + c.shown + "\n"), std::string::npos) << run.out;
}

// The rows cover a caption that differs in case and spacing, a label against a position (3 reads
// back as -5.7dB), and two values that must end with Usage: a label not in the list and a position
// beyond its end.
INSTANTIATE_TEST_SUITE_P(Cases, CtlSetGet,
                         ::testing::Values(SetCase{"LabelByCaption", "Clipper Drive", "+1.0dB", status::Ok, "+1.0dB"},
                                           SetCase{"CaptionInOtherCase", "clipper   drive", "-0.5dB", status::Ok,
                                                   "-0.5dB"},
                                           SetCase{"PositionNumber", "Clipper Drive", "3", status::Ok, "-5.7dB"},
                                           SetCase{"LabelNobodyHas", "Clipper Drive", "+99dB", status::Usage, ""},
                                           SetCase{"PositionPastTheEnd", "Clipper Drive", "100000", status::Usage, ""}),
                         [](const ::testing::TestParamInfo<SetCase>& info) { return std::string(info.param.name); });

// The id is taken from the tool's own JSON and not written here, so the test holds whatever id the
// caption has.
TEST(CtlValueTest, ByIdTheSameAsByCaption) {
    SimProcess sim({"--password", kValuePassword});
    ASSERT_TRUE(sim.started());
    const CtlRun byCaption = runCtlOn(sim.target(), kValuePassword, {"--json", "get", "Clipper Drive"});
    ASSERT_EQ(byCaption.status, status::Ok) << byCaption.err;
    const auto at = byCaption.out.find("\"id\":");
    ASSERT_NE(at, std::string::npos) << byCaption.out;
    // The offset 5 skips the five characters of "id": including both quotes. stoi then stops at
    // the first character that is not a digit, which drops the rest of the JSON.
    const std::string id = std::to_string(std::stoi(byCaption.out.substr(at + 5)));
    const CtlRun byId = runCtlOn(sim.target(), kValuePassword, {"--json", "get", id});
    EXPECT_EQ(byId.status, status::Ok) << byId.err;
    // The whole output must be equal, so the JSON may not reveal whether the caption or the id was
    // asked for.
    EXPECT_EQ(byId.out, byCaption.out);
}

TEST(CtlValueTest, AParameterWithoutCaptionIsNamedByItsId) {
    SimProcess sim({"--password", kValuePassword});
    ASSERT_TRUE(sim.started());
    constexpr int kUncaptionedSystemParameter = 433;
    const CtlRun run = runCtlOn(sim.target(), kValuePassword, {"get", std::to_string(kUncaptionedSystemParameter)});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    // Searching backwards from position 0 can only match at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(run.out.rfind("control 433: ", 0), 0u) << run.out;
}

// This looks at the traffic and not at the tool's output: among the lines the unit received, one
// must begin with "para ". The number and value that follow are not compared.
TEST(CtlValueTest, SetSendsTheUnitsValue) {
    SimProcess sim({"--password", kValuePassword});
    ASSERT_TRUE(sim.started());
    const CtlRun run = runCtlOn(sim.target(), kValuePassword, {"set", "Clipper Drive", "+1.0dB"});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    const auto lines = sim.receivedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("para ", 0) == 0; }));
}

} // namespace
} // namespace tarvo::testing
