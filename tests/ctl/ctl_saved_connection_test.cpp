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
constexpr const char* kSavedConnectionPassword = "Saved-Conn-44";
constexpr const char* kName = "Studio A";
constexpr int kWaitMs = 60000;

bool inPrivateKeyring() {
    const char* flag = std::getenv("TARVO_IN_KEYRING_SESSION");
    return flag && std::string(flag) == "1";
}

// Saves the connection as the desktop program's Edit Connection dialog would,
// in the per-user file under dataHome.
bool saveConnection(const TempFolder& folder, const std::string& dataHome, const SimProcess& sim) {
    const std::string passwordFile = folder.file("pw");
    TempFolder::write(passwordFile, std::string(kSavedConnectionPassword) + "\n");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", QString::fromStdString(dataHome));
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    tool.start(TARVO_DEMO_CONNECTION_PATH,
               {kName, QString::fromStdString(sim.address()), QString::fromStdString(passwordFile)});
    return tool.waitForFinished(30000) && tool.exitCode() == 0;
}

TEST(CtlSavedConnectionTest, LogsInWithTheStoredPassword) {
    if (!inPrivateKeyring()) GTEST_SKIP() << "needs the private keyring of scripts/with-keyring.sh";
    ctlCoreApp();
    SimProcess sim({"--password", kSavedConnectionPassword});
    ASSERT_TRUE(sim.started());
    TempFolder folder;
    const std::string dataHome = folder.file("data");
    ASSERT_TRUE(saveConnection(folder, dataHome, sim));
    const CtlEnvironment privateData = {{"XDG_DATA_HOME", dataHome}};
    const std::string here = folder.path().string();

    // The desktop program's per-user file, whatever the working folder.
    CtlRun run = runCtl({"--connection", kName, "--json", "status"}, "", "/", kWaitMs, privateData);
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_NE(run.out.find("\"style\":\"FM7.5\""), std::string::npos) << run.out;

    // The same file named.
    run = runCtl({"--connections", dataHome + "/Tarvo/connect.dat", "--connection", kName, "status"}, "", "/");
    EXPECT_EQ(run.status, status::Ok) << run.err;

    run = runCtl({"--connection", "Studio B", "status"}, "", here, kWaitMs, privateData);
    EXPECT_EQ(run.status, status::Usage) << run.err;
    EXPECT_NE(run.err.find("no saved connection"), std::string::npos) << run.err;
}

} // namespace
} // namespace tarvo::testing
