// watch until a signal: the events as JSON lines, logout and disconnect on
// SIGINT and SIGTERM, and the password nowhere in the process's arguments
// or output.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// It has to be a text that would not turn up in the output by itself, because the tests search the
// arguments and both output streams for it.
constexpr const char* kWatchPassword = "Watch-Secret-91";
// This is an upper limit and not a delay: waitForOutput returns as soon as the text is there.
constexpr int kEventWaitMs = 20000;

// Linux gives the arguments here with a zero byte after each one, and the string keeps those
// bytes. A process that is gone yields an empty string, so call this while the child still runs.
std::string commandLineOf(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parameter is the number of the signal that stop sends.
class CtlWatch : public ::testing::TestWithParam<int> {};

// The password goes through a file here, so the arguments hold only the file's path. The clock
// event shows that the watch is running before the signal is sent; an earlier signal would test
// the start and not the orderly end.
TEST_P(CtlWatch, EndsOnTheSignalAfterLogout) {
    SimProcess sim({"--password", kWatchPassword});
    ASSERT_TRUE(sim.started());
    TempFolder folder;
    const std::string file = folder.file("password");
    TempFolder::write(file, std::string(kWatchPassword) + "\n");
    ::chmod(file.c_str(), 0600);
    CtlProcess watch({"--target", sim.target(), "--password-file", file, "--json", "watch"}, "");
    ASSERT_TRUE(watch.waitForOutput("\"event\":\"clock\"", kEventWaitMs)) << watch.out();

    const std::string arguments = commandLineOf(watch.pid());
    // This guards the next check: had the arguments come back empty, the search for the password
    // would find nothing and prove nothing.
    EXPECT_NE(arguments.find("watch"), std::string::npos) << "the process's arguments were not read";
    EXPECT_EQ(arguments.find(kWatchPassword), std::string::npos);

    const CtlRun run = watch.stop(GetParam());
    EXPECT_EQ(run.status, status::Interrupted) << run.err;
    EXPECT_EQ(run.out.find(kWatchPassword), std::string::npos);
    EXPECT_EQ(run.err.find(kWatchPassword), std::string::npos);
    // The lines are fetched after stop has waited for the process to end, so what it sent on its
    // way out can be among them. Both lines must be present, but their order is not compared.
    const auto lines = sim.receivedLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "logout"), lines.end()) << "no logout before the end";
    EXPECT_NE(std::find(lines.begin(), lines.end(), "meterinfo off"), lines.end());
}

INSTANTIATE_TEST_SUITE_P(Signals, CtlWatch, ::testing::Values(SIGINT, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // The name becomes part of the test's name, where only letters,
                             // digits and underscores are allowed.
                             return std::string(info.param == SIGINT ? "Sigint" : "Sigterm");
                         });

// This is the same promise for a password given on standard input. Without --json the events are
// plain text, so the wait looks for the bare word clock.
TEST(CtlPasswordTest, StandardInputPasswordStaysOutOfArgumentsAndOutput) {
    SimProcess sim({"--password", kWatchPassword});
    ASSERT_TRUE(sim.started());
    CtlProcess watch({"--target", sim.target(), "--password-stdin", "watch"}, std::string(kWatchPassword) + "\n");
    ASSERT_TRUE(watch.waitForOutput("clock", kEventWaitMs)) << watch.out();
    EXPECT_EQ(commandLineOf(watch.pid()).find(kWatchPassword), std::string::npos);
    const CtlRun run = watch.stop(SIGTERM);
    EXPECT_EQ(run.status, status::Interrupted) << run.err;
    EXPECT_EQ(run.out.find(kWatchPassword), std::string::npos);
    EXPECT_EQ(run.err.find(kWatchPassword), std::string::npos);
}

} // namespace
} // namespace tarvo::testing
