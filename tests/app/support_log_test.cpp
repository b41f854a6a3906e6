/*
 * Checks the support log at two levels: the file object alone, and the lines a session port writes
 * through it while it connects to a simulated unit. Both read the file back through eventsIn(),
 * which drops the time stamps so that whole lists of events can be compared. The attempt cases run
 * as one parameterized test, each with its own unit, log file and link.
 */
#include "app/support_log.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/panel_session_port.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::SimProcess;
using testing::TempFolder;

// Cuts the fixed-width time stamp by position, without checking its form. A line with nothing
// after the stamp becomes an empty string instead of being skipped, so a stray short line still
// makes the comparison fail.
std::vector<std::string> eventsIn(const std::string& path) {
    std::vector<std::string> events;
    std::istringstream in(TempFolder::read(path));
    // "2026-12-31 18:41:15.123 " before each event.
    constexpr size_t kTimeWidth = 24;
    for (std::string line; std::getline(in, line);)
        events.push_back(line.size() > kTimeWidth ? line.substr(kTimeWidth) : "");
    return events;
}

TEST(SupportLogFile, AppendsOneLinePerEventEvenForANameWithALineEnd) {
    TempFolder dir;
    const std::string path = dir.file("support.log");
    // A line already in the file shows that opening appends: it must still come first in the list
    // at the end.
    TempFolder::write(path, "2026-12-31 10:00:00.000 from an earlier run\n");
    SupportLog log;
    EXPECT_FALSE(log.enabled());
    log.write("nothing while off");
    ASSERT_TRUE(log.openFile(QString::fromStdString(path)));
    EXPECT_EQ(log.where(), QString::fromStdString(path));
    // The line end has to come out as '?', or a connection name could add an entry of its own that
    // looks genuine.
    log.write("link lost: Studio\nconnected: forged");
    // The two bytes outside ASCII must come back unchanged, so replacing the line end may not
    // damage other text.
    log.write("reconnected: Studio \xC2\xB5");
    EXPECT_EQ(eventsIn(path), (std::vector<std::string>{"from an earlier run", "link lost: Studio?connected: forged",
                                                        "reconnected: Studio \xC2\xB5"}));
}

TEST(SupportLogFile, AFileThatCannotBeOpenedLeavesTheLogOff) {
    TempFolder dir;
    SupportLog log;
    // The folder "missing" is never created, so the open fails.
    EXPECT_FALSE(log.openFile(QString::fromStdString(dir.file("missing/support.log"))));
    EXPECT_FALSE(log.enabled());
    EXPECT_TRUE(log.where().isEmpty());
}

// One attempt and the exact log it must leave. The events carry a placeholder because the unit's
// address is known only once it runs.
struct AttemptCase {
    const char* what;
    std::vector<std::string> unitArgs;
    bool reachable;
    std::string password;
    std::vector<std::string> events; // with TARGET for the unit's target
};

void PrintTo(const AttemptCase& c, std::ostream* os) { *os << c.what; }

class SupportLogAttempts : public ::testing::TestWithParam<AttemptCase> {};

// Each attempt of the session port and its outcome, in the user's words,
// and never the password that was tried.
TEST_P(SupportLogAttempts, WritesTheAttemptAndItsOutcome) {
    const AttemptCase& c = GetParam();
    SimProcess unit(c.unitArgs);
    ASSERT_TRUE(unit.started());
    TempFolder dir;
    SupportLog log;
    ASSERT_TRUE(log.openFile(QString::fromStdString(dir.file("support.log"))));
    Link link;
    Panel panel(&link);
    link.startThread();
    PanelSessionPort port(panel, &log);
    // The unreachable case aims at port 1 of the local machine and expects a refusal there; the
    // unit it started goes unused.
    const std::string target = c.reachable ? unit.target() : "tcp://127.0.0.1:1";
    const int32_t code = port.openSession(target, c.password, "");
    EXPECT_EQ(port.lastOpenResult(), code);
    // A refused password can leave the transport open with nobody logged in, so the logout depends
    // on the result and the disconnect only on the link.
    if (link.isConnected()) {
        if (code == result::Ok) link.logout();
        link.disconnect();
    }
    link.stopThread();

    std::vector<std::string> expected;
    for (std::string e : c.events) {
        // The 6 is the length of "TARGET"; only the first occurrence in an event is replaced.
        if (const size_t at = e.find("TARGET"); at != std::string::npos) e.replace(at, 6, target);
        expected.push_back(e);
    }
    EXPECT_EQ(eventsIn(dir.file("support.log")), expected);
    EXPECT_EQ(TempFolder::read(dir.file("support.log")).find(c.password), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    , SupportLogAttempts,
    ::testing::Values(AttemptCase{"Connected",
                                  {"--password", "Kestrel-42"},
                                  true,
                                  "Kestrel-42",
                                  {"connect attempt: TARGET", "connected: TARGET"}},
                      AttemptCase{"PasswordRefused",
                                  {"--password", "Kestrel-42"},
                                  true,
                                  "Osprey-17",
                                  {"connect attempt: TARGET", "login failed: TARGET: Invalid password. (code -2)"}},
                      AttemptCase{"NoUnit",
                                  {},
                                  false,
                                  "Osprey-17",
                                  {"connect attempt: TARGET",
                                   "connect failed: TARGET: The specified port can not be opened. (code -1)"}}),
    [](const ::testing::TestParamInfo<AttemptCase>& info) { return std::string(info.param.what); });

} // namespace
} // namespace tarvo
