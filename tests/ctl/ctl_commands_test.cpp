// The schedule, system, clock and meter commands of tarvo-ctl against the
// simulated unit: their exit status, what they print and what the unit
// receives (or, for a refusal or an unconfirmed question, never receives).
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// The simulated unit starts with this password and each run of the program gets the same one, so
// the login succeeds and a case's exit status comes from its command. The table cases each start a
// unit of their own, while the JSON test sends its whole list of commands to one unit, in order.
constexpr const char* kCommandsPassword = "Ctl-Commands-2";

// One run of the program: how the unit is set up, what is asked of it and what must be seen
// afterwards. A check whose string is empty is skipped, so a row with all three empty, such as
// MetersBadCount, tests the exit status alone.
struct CommandCase {
    const char* name;
    std::vector<std::string> simArgs;
    std::vector<std::string> args;
    int status;
    // Looked for in run.out only. Text in run.err does not satisfy it, so refusals leave it empty.
    std::string printed; // a text the output holds ("" for none)
    std::string sent;    // a line the unit receives, from its start ("" for none)
    // The length of the prefix decides what is ruled out: "time " with its space matches a time
    // command with arguments, but not a bare "time".
    std::string notSent; // a line the unit never receives, from its start ("" for none)
};

class CtlCommand : public ::testing::TestWithParam<CommandCase> {};

// Each row starts a fresh unit, so a schedule entry added or removed by one row cannot change the
// result of another and rows may be put in any order.
TEST_P(CtlCommand, DoesItsJob) {
    const CommandCase& c = GetParam();
    std::vector<std::string> simArgs = {"--password", kCommandsPassword};
    // The row's own options follow the password: ScheduleSaveWithoutCard starts the unit with
    // --password, the password and --no-card.
    simArgs.insert(simArgs.end(), c.simArgs.begin(), c.simArgs.end());
    SimProcess sim(simArgs);
    ASSERT_TRUE(sim.started());
    const CtlRun run = runCtlOn(sim.target(), kCommandsPassword, c.args);
    // A wrong status does not end the test, so the checks of the output and of the received lines
    // still run and report too.
    EXPECT_EQ(run.status, c.status) << run.err;
    if (!c.printed.empty()) {
        EXPECT_NE(run.out.find(c.printed), std::string::npos) << run.out;
    }
    if (!c.sent.empty()) {
        // One matching line is enough; a command may send it more than once.
        EXPECT_GT(sim.receivedStartingWith(c.sent), 0u) << c.sent;
    }
    if (!c.notSent.empty()) {
        EXPECT_EQ(sim.receivedStartingWith(c.notSent), 0u) << c.notSent;
    }
}

// ScheduleAdd shows the translation: 13:00 and 14:30 gain their seconds, and Jazz goes out as its
// number 6. DateSet turns 2027-03-04 into month, day, year: "date 3 4 2027". ScheduleAddOverlap
// ends with UnitRefused although no partadd is sent, whereas ScheduleSaveWithoutCard gets the same
// status after partsave has reached the unit. The function at the end names each test after its
// row, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CtlCommand,
    ::testing::Values(
        CommandCase{"ScheduleList", {}, {"schedule", "list"}, status::Ok, "Morning Drive", "", ""},
        CommandCase{
            "ScheduleListJsonHasScripts", {}, {"--json", "schedule", "list"}, status::Ok, "\"startScripts\":[", "", ""},
        CommandCase{"ScheduleAdd",
                    {},
                    {"schedule", "add", "S-S", "13:00", "14:30", "Jazz"},
                    status::Ok,
                    "done",
                    "partadd \"S-S 13:00:00\" \"14:30:00\" 6",
                    ""},
        CommandCase{"ScheduleAddOverlap",
                    {},
                    {"schedule", "add", "M-F", "9:00", "11:00", "Jazz"},
                    status::UnitRefused,
                    "",
                    "",
                    "partadd"},
        CommandCase{"ScheduleAddEndBeforeStart",
                    {},
                    {"schedule", "add", "Sun", "9:00", "8:00", "Jazz"},
                    status::Usage,
                    "",
                    "",
                    "partadd"},
        CommandCase{"ScheduleRemove", {}, {"schedule", "remove", "3"}, status::Ok, "", "partremove 3 1", ""},
        CommandCase{"ScheduleSave", {}, {"schedule", "save"}, status::Ok, "", "partsave", ""},
        CommandCase{
            "ScheduleSaveWithoutCard", {"--no-card"}, {"schedule", "save"}, status::UnitRefused, "", "partsave", ""},
        CommandCase{"ScheduleLoad", {}, {"schedule", "load"}, status::Ok, "", "partload", ""},
        CommandCase{"SystemSave", {}, {"system", "save"}, status::Ok, "", "syssave", ""},
        CommandCase{"SystemLoadUnconfirmed", {}, {"system", "load"}, status::NeedsConfirmation, "", "", "sysload"},
        CommandCase{"SystemLoadConfirmed", {}, {"system", "load", "--confirm"}, status::Ok, "", "sysload", ""},
        CommandCase{"TimeSet", {}, {"time", "set", "12:34:56"}, status::Ok, "12:34:56", "time 12 34 56", ""},
        CommandCase{"TimeSetBad", {}, {"time", "set", "25:00"}, status::Usage, "", "", "time "},
        CommandCase{"DateSet", {}, {"date", "set", "2027-03-04"}, status::Ok, "2027-03-04", "date 3 4 2027", ""},
        CommandCase{"DateSetBad", {}, {"date", "set", "2027-02-30"}, status::Usage, "", "", "date "},
        CommandCase{"Meters", {}, {"--json", "meters", "--count", "2"}, status::Ok, "\"inputLeft\":", "", ""},
        CommandCase{"MetersBadCount", {}, {"meters", "--count", "0"}, status::Usage, "", "", ""}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// The list mixes commands that work with ones that fail, such as the unknown word reboot. With
// --json both kinds must print JSON to standard output, so a script can parse whatever comes back.
TEST(CtlJsonTest, EveryLineIsAJsonObject) {
    SimProcess sim({"--password", kCommandsPassword});
    ASSERT_TRUE(sim.started());
    const std::vector<std::vector<std::string>> commands = {
        {"status"},           {"presets"}, {"get", "Clipper Drive"}, {"set", "Clipper Drive", "0.0dB"},
        {"schedule", "list"}, {"meters"},  {"time", "set"},          {"date", "set"},
        {"preset", "save"},   {"reboot"},
    };
    // Taken by value because --json is put in front. From there on args[1] is the command word,
    // which the failure messages show.
    for (std::vector<std::string> args : commands) {
        args.insert(args.begin(), "--json");
        const CtlRun run = runCtlOn(sim.target(), kCommandsPassword, args);
        // Without this, a command that prints nothing would pass, as the loop below would have no
        // line to check.
        ASSERT_FALSE(run.out.empty()) << args[1];
        size_t start = 0;
        // Cuts the output at each newline. For "{}\n{}\n", 6 characters long, the lines start at 0
        // and 3, and the loop ends when start reaches 6.
        while (start < run.out.size()) {
            const size_t end = run.out.find('\n', start);
            // The last line needs its newline too. This must stop the test, since the end of the
            // line is used to cut the text and to move on.
            ASSERT_NE(end, std::string::npos) << "an unfinished line: " << run.out;
            QJsonParseError error;
            const QJsonDocument doc =
                QJsonDocument::fromJson(QByteArray::fromStdString(run.out.substr(start, end - start)), &error);
            // False both for text that does not parse and for valid JSON of another kind, such as
            // an array.
            EXPECT_TRUE(doc.isObject()) << args[1] << ": " << error.errorString().toStdString() << "\n" << run.out;
            if (run.status != status::Ok) {
                // A failed command repeats its exit status in the JSON. toInt gives 0 when the
                // member is missing or is no number, so an object without a status does not match
                // a non-zero exit status.
                EXPECT_EQ(doc.object()["status"].toInt(), run.status) << run.out;
            }
            start = end + 1;
        }
    }
}

TEST(CtlMetersTest, PrintsOneLineAReading) {
    SimProcess sim({"--password", kCommandsPassword});
    ASSERT_TRUE(sim.started());
    const CtlRun run = runCtlOn(sim.target(), kCommandsPassword, {"--json", "meters", "--count", "3"});
    ASSERT_EQ(run.status, status::Ok) << run.err;
    // Counts newlines, so three readings mean exactly three finished lines, with no heading or
    // closing line around them.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3) << run.out;
}

} // namespace
} // namespace tarvo::testing
