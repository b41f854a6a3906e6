#include <signal.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/process/support/remote_process.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::RemoteProcess;
using testing::SimProcess;

// Where each line is, in this order, among what the unit received from
// position from on; -1 for a line that is missing or out of order.
std::vector<long> positionsInOrder(const std::vector<std::string>& lines, size_t from,
                                   const std::vector<std::string>& wanted) {
    std::vector<long> at;
    auto it = lines.begin() + static_cast<long>(std::min(from, lines.size()));
    for (const std::string& w : wanted) {
        it = std::find(it, lines.end(), w);
        at.push_back(it == lines.end() ? -1 : it - lines.begin());
        if (it != lines.end()) ++it;
    }
    return at;
}

struct SignalCase {
    int signal;
    const char* name;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class ShutdownSignal : public ::testing::TestWithParam<SignalCase> {};

// A session ending, a shutdown or Ctrl+C while logged in: the unit gets the
// logout that closing the main window sends, and the program ends normally.
TEST_P(ShutdownSignal, LogsOutOfTheUnitAndEndsAsClosingTheWindowDoes) {
    if (!testing::inPrivateKeyring()) GTEST_SKIP() << "run inside scripts/with-keyring.sh";
    testing::coreApp();
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    RemoteProcess remote;
    ASSERT_TRUE(remote.saveConnection(unit.address(), "tarvo")) << remote.output();
    ASSERT_TRUE(remote.start());
    // The login ends by switching the unit's reports on, "presetinfo on" last.
    ASSERT_TRUE(testing::waitUntil([&] { return unit.hasReceived("presetinfo on"); }, 90000)) << remote.output();
    const size_t loggedIn = unit.receivedLines().size();

    ASSERT_EQ(::kill(static_cast<pid_t>(remote.pid()), GetParam().signal), 0);
    ASSERT_TRUE(remote.waitForExit(90000)) << remote.output();
    EXPECT_EQ(remote.exitStatus(), QProcess::NormalExit) << remote.output();
    EXPECT_EQ(remote.exitCode(), 0);
    // The unit may write the last lines to its transcript a moment after the
    // program has gone.
    std::vector<long> at;
    testing::waitUntil(
        [&] {
            at = positionsInOrder(unit.receivedLines(), loggedIn, {"meterinfo off", "logout", "echo on"});
            return std::find(at.begin(), at.end(), -1) == at.end();
        },
        10000);
    for (size_t i = 0; i < at.size(); ++i) EXPECT_GE(at[i], 0) << "line " << i << " of the logout";
}

INSTANTIATE_TEST_SUITE_P(, ShutdownSignal,
                         ::testing::Values(SignalCase{SIGTERM, "SIGTERM"}, SignalCase{SIGINT, "SIGINT"},
                                           SignalCase{SIGHUP, "SIGHUP"}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// The signal comes while the connect at start-up still waits for the unit,
// before the main loop runs: the program ends once the attempt is over
// instead of running on.
TEST(ShutdownSignalAtStartUp, EndsTheProgramOnceTheConnectAttemptIsOver) {
    if (!testing::inPrivateKeyring()) GTEST_SKIP() << "run inside scripts/with-keyring.sh";
    testing::coreApp();
    SimProcess unit({"--stall-on", "fplogin"}); // the login is never answered
    ASSERT_TRUE(unit.started());
    RemoteProcess remote;
    ASSERT_TRUE(remote.saveConnection(unit.address(), "tarvo")) << remote.output();
    ASSERT_TRUE(remote.start());
    ASSERT_TRUE(testing::waitUntil([&] { return unit.hasReceived("fplogin ***"); }, 90000)) << remote.output();

    ASSERT_EQ(::kill(static_cast<pid_t>(remote.pid()), SIGTERM), 0);
    ASSERT_TRUE(remote.waitForExit(90000)) << remote.output();
    EXPECT_EQ(remote.exitStatus(), QProcess::NormalExit) << remote.output();
    EXPECT_EQ(remote.exitCode(), 0);
}

} // namespace
} // namespace tarvo
