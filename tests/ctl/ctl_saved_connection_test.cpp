// --connection NAME: the desktop program's saved connection with its
// password in the session's credential store (the private keyring of
// scripts/with-keyring.sh).
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <sys/stat.h>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
constexpr const char* kPassword = "Saved-Conn-44";
constexpr const char* kName = "Studio A";

bool inPrivateKeyring() {
    const char* flag = std::getenv("TARVO_IN_KEYRING_SESSION");
    return flag && std::string(flag) == "1";
}

// Saves the connection as the desktop program's Edit Connection dialog would.
bool saveConnection(const TempFolder& folder, const SimProcess& sim) {
    const std::string passwordFile = folder.file("pw");
    TempFolder::write(passwordFile, std::string(kPassword) + "\n");
    QProcess tool;
    tool.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    tool.start(TARVO_DEMO_CONNECTION_PATH,
               {kName, QString::fromStdString(sim.address()), QString::fromStdString(passwordFile)});
    return tool.waitForFinished(30000) && tool.exitCode() == 0;
}

TEST(CtlSavedConnectionTest, LogsInWithTheStoredPassword) {
    if (!inPrivateKeyring()) GTEST_SKIP() << "needs the private keyring of scripts/with-keyring.sh";
    ctlCoreApp();
    SimProcess sim({"--password", kPassword});
    ASSERT_TRUE(sim.started());
    TempFolder folder;
    ASSERT_TRUE(saveConnection(folder, sim));
    const std::string here = folder.path().string();

    CtlRun run = runCtl({"--connection", kName, "--json", "status"}, "", here);
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_NE(run.out.find("\"style\":\"FM7.5\""), std::string::npos) << run.out;

    // The same file named from elsewhere.
    run = runCtl({"--connections", folder.file("connect.dat"), "--connection", kName, "status"}, "", "/");
    EXPECT_EQ(run.status, status::Ok) << run.err;

    run = runCtl({"--connection", "Studio B", "status"}, "", here);
    EXPECT_EQ(run.status, status::Usage) << run.err;
    EXPECT_NE(run.err.find("no saved connection"), std::string::npos) << run.err;
}

} // namespace
} // namespace tarvo::testing
