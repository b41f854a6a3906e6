// Each exit status of tarvo-ctl, from the built program against the
// simulated unit (or nobody at all).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
// The units started with a password here all use this one. The table cases vary the unit, the
// password or the command to reach one status each; the single tests below set up what a table row
// cannot: a port nobody serves, a second client, and password files with chosen permissions.
constexpr const char* kExitStatusPassword = "Ctl-Exit-7";

// Like a row of settings for one run, with the expected status as its only result. To add a
// status, add a row unless the situation needs more than simulator options.
struct StatusCase {
    const char* name;
    // Shown only when the status is wrong, to say in words which situation failed.
    const char* what;
    std::vector<std::string> simArgs;
    // What the program logs in with, not what the unit expects. Keeping the two apart lets
    // WrongPassword offer "not-it" to a unit that still has the usual password.
    std::string password;
    std::vector<std::string> args;
    int status;
};

class CtlExitStatus : public ::testing::TestWithParam<StatusCase> {};

// Every row has its own unit, which matters for LinkLost and Timeout: their simulator options
// change how the unit behaves for as long as it runs.
TEST_P(CtlExitStatus, EndsWithItsStatus) {
    const StatusCase& c = GetParam();
    std::vector<std::string> simArgs = {"--password", kExitStatusPassword};
    simArgs.insert(simArgs.end(), c.simArgs.begin(), c.simArgs.end());
    SimProcess sim(simArgs);
    ASSERT_TRUE(sim.started());
    const CtlRun run = runCtlOn(sim.target(), c.password, c.args);
    EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.err;
    if (c.status != status::Ok) {
        // A failure must also explain itself on standard error under the program's name, so a bare
        // exit status is not enough.
        EXPECT_NE(run.err.find("tarvo-ctl: "), std::string::npos) << run.err;
    }
}

// LinkLost and Timeout run the same command, preset save, and differ only in the unit: closing the
// connection gives CannotConnect, staying silent gives Timeout. CannotConnect also covers
// NotATarvo, where a unit is there but reports another style. A word the program does not know and
// a control that does not exist both end with Usage, while a name in use is UnitRefused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CtlExitStatus,
    ::testing::Values(
        StatusCase{"Status", "a status", {}, kExitStatusPassword, {"status"}, status::Ok},
        StatusCase{"WrongPassword", "a wrong password", {}, "not-it", {"status"}, status::LoginRefused},
        StatusCase{"NotATarvo",
                   "a peer of another style",
                   {"--style", "XX9.9"},
                   kExitStatusPassword,
                   {"status"},
                   status::CannotConnect},
        StatusCase{"UnknownCommand", "an unknown command", {}, kExitStatusPassword, {"reboot"}, status::Usage},
        StatusCase{
            "FactorySave", "a factory preset saved", {}, kExitStatusPassword, {"preset", "save"}, status::UnitRefused},
        StatusCase{
            "NameInUse", "a name in use", {}, kExitStatusPassword, {"preset", "save-as", "Rock"}, status::UnitRefused},
        StatusCase{"AlgorithmRefused",
                   "a preset whose algorithm the card lacks",
                   {},
                   kExitStatusPassword,
                   {"preset", "select", "Legacy 3band"},
                   status::UnitRefused},
        StatusCase{"LinkLost",
                   "a unit that closes the connection during a command",
                   {"--drop-on", "save"},
                   kExitStatusPassword,
                   {"preset", "save"},
                   status::CannotConnect},
        StatusCase{"Timeout",
                   "a command the unit leaves unanswered",
                   {"--ignore", "save"},
                   kExitStatusPassword,
                   {"preset", "save"},
                   status::Timeout},
        StatusCase{"NoSuchControl",
                   "a control nobody has",
                   {},
                   kExitStatusPassword,
                   {"get", "Flux Capacitor"},
                   status::Usage}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(CtlExitStatusTest, NobodyListeningCannotConnect) {
    // A port that was free a moment ago: the simulator ends and nobody listens there.
    std::string target;
    {
        SimProcess sim;
        ASSERT_TRUE(sim.started());
        // Copied into the outer string because the simulator is destroyed at the closing brace,
        // before the program runs.
        target = sim.target();
    }
    const CtlRun run = runCtlOn(target, kExitStatusPassword, {"status"});
    EXPECT_EQ(run.status, status::CannotConnect) << run.err;
    // Several situations share CannotConnect, so the text is what tells this one from a busy unit
    // or a lost link.
    EXPECT_NE(run.err.find("nobody is listening"), std::string::npos) << run.err;
}

// The test plays the first client itself over a plain socket and keeps it open while the program
// tries to connect as the second.
TEST(CtlExitStatusTest, BusyWhileAnotherClientHoldsTheUnit) {
    SimProcess sim({"--password", kExitStatusPassword});
    ASSERT_TRUE(sim.started());
    const int first = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go into the structure in network byte order, hence htons and htonl.
    address.sin_port = htons(static_cast<uint16_t>(sim.port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(first, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Six bytes: the four letters of echo, then carriage return and line feed.
    ASSERT_EQ(::write(first, "echo\r\n", 6), 6);
    pollfd answer{first, POLLIN, 0};
    // A successful connect proves little, as the system can complete it before the simulator
    // accepts. Only an answer, awaited for up to 5 seconds, shows that the unit is taken; without
    // it the program might get in first.
    ASSERT_EQ(::poll(&answer, 1, 5000), 1); // the unit serves the first client
    const CtlRun run = runCtlOn(sim.target(), kExitStatusPassword, {"status"});
    EXPECT_EQ(run.status, status::CannotConnect) << run.err;
    EXPECT_NE(run.err.find("another client"), std::string::npos) << run.err;
    ::close(first);
}

TEST(CtlExitStatusTest, UsageErrorsAreRefusedBeforeAnyConnect) {
    TempFolder folder;
    const std::string readable = folder.file("readable");
    TempFolder::write(readable, std::string(kExitStatusPassword) + "\n");
    ::chmod(readable.c_str(), 0644);
    // In order: a password on the command line, a password file others can read, a target without
    // a host, no password source, no target, and an option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"--target", "tcp://127.0.0.1:1", "--password", kExitStatusPassword, "status"},
        {"--target", "tcp://127.0.0.1:1", "--password-file", readable, "status"},
        {"--target", "tcp://", "--password-stdin", "status"},
        {"--target", "tcp://127.0.0.1:1", "status"},
        {"status"},
        {"--count"},
    };
    for (const auto& args : cases) {
        // Every case gets the password on standard input, so the one with --password-stdin fails
        // because of its target and not for want of a password.
        const CtlRun run = runCtl(args, std::string(kExitStatusPassword) + "\n");
        EXPECT_EQ(run.status, status::Usage) << args.back() << "\n" << run.err;
        // A failed attempt to connect would also end in an error; the absence of this text shows
        // that the arguments were turned down first.
        EXPECT_EQ(run.err.find("connect:"), std::string::npos) << run.err;
    }
}

// The counterpart of the readable file above: the same content with mode 0600 is accepted. It
// calls runCtl directly so that the password comes from the file named on the command line.
TEST(CtlExitStatusTest, OwnersPasswordFileLogsIn) {
    SimProcess sim({"--password", kExitStatusPassword});
    ASSERT_TRUE(sim.started());
    TempFolder folder;
    const std::string file = folder.file("password");
    TempFolder::write(file, std::string(kExitStatusPassword) + "\n");
    ::chmod(file.c_str(), 0600);
    const CtlRun run = runCtl({"--target", sim.target(), "--password-file", file, "--json", "status"});
    EXPECT_EQ(run.status, status::Ok) << run.err;
    // The style is part of the unit's status, so finding it shows that the login led to a real
    // answer.
    EXPECT_NE(run.out.find("\"style\":\"FM7.5\""), std::string::npos) << run.out;
}

} // namespace
} // namespace tarvo::testing
