// --help of the program and of each command, from the built program.
#include <gtest/gtest.h>

#include "ctl/command_entry.h"
#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;

// Compares the printed help with the program's own command table, so a new command is checked
// without touching this test. The exit statuses are listed by hand and a new one must be added
// here. No unit is started: help has to work without a target or a password.
TEST(CtlHelpTest, ProgramHelpListsEveryCommandAndExitStatus) {
    const CtlRun run = runCtl({"--help"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    for (const ctl::CommandEntry* entry : ctl::commandEntries())
        EXPECT_NE(run.out.find("  " + std::string(entry->synopsis)), std::string::npos) << entry->name;
    for (int code : {status::Ok, status::Failed, status::Usage, status::CannotConnect, status::LoginRefused,
                     status::UnitRefused, status::Timeout, status::NeedsConfirmation, status::Interrupted})
        EXPECT_NE(run.out.find("\n  " + std::to_string(code) + " "), std::string::npos) << code;
    EXPECT_EQ(runCtl({}).status, status::Usage) << "no command at all";
}

TEST(CtlHelpTest, EachCommandHasItsOwnHelpWithoutAUnit) {
    for (const ctl::CommandEntry* entry : ctl::commandEntries()) {
        const CtlRun run = runCtl({std::string(entry->name), "--help"});
        EXPECT_EQ(run.status, status::Ok) << entry->name << run.err;
        // rfind with position 0 can match only at the very start, so the usage line must come
        // first, with nothing printed before it.
        EXPECT_EQ(run.out.rfind("Usage: tarvo-ctl [options] " + std::string(entry->synopsis), 0), 0u) << run.out;
        // The help text must appear exactly as the table holds it; wrapping or indenting it on
        // output would break this.
        EXPECT_NE(run.out.find(std::string(entry->help)), std::string::npos) << entry->name;
    }
}

} // namespace
} // namespace tarvo::testing
