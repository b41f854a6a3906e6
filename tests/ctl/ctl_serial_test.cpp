// tarvo-ctl over a COM port: the simulated unit on a pseudo-terminal that
// the desktop program's settings name as the port's device.
#include <gtest/gtest.h>

#include <QString>

#include "ctl/exit_status.h"
#include "ctl/support/ctl_run.h"
#include "platform/qt/qt_settings_store.h"
#include "support/sim_process.h"
#include "support/temp_folder.h"

namespace tarvo::testing {
namespace {

namespace status = ctl::exit_status;
constexpr const char* kSerialPassword = "Ctl-Serial-1";

// A private settings folder whose settings map COM3 to device.
CtlEnvironment settingsMapping(const TempFolder& home, const std::string& device) {
    ctlCoreApp();
    {
        platform::QtSettingsStore settings(QString::fromStdString(home.file("Tarvo/T8_remote.conf")));
        settings.writeText("COM3 Device", device);
    }
    return {{"XDG_CONFIG_HOME", home.path().string()}};
}

TEST(CtlSerialTest, ReachesTheUnitOnTheMappedPort) {
    SimProcess sim(SimProcess::OnPty{}, {"--password", kSerialPassword});
    ASSERT_TRUE(sim.started());
    TempFolder home;
    const CtlRun run = runCtl({"--target", "com3:", "--password-stdin", "--json", "status"},
                              std::string(kSerialPassword) + "\n", {}, 60000, settingsMapping(home, sim.ptyPath()));
    EXPECT_EQ(run.status, status::Ok) << run.err;
    EXPECT_NE(run.out.find("\"style\":\"FM7.5\""), std::string::npos) << run.out;
}

TEST(CtlSerialTest, APortThatDoesNotOpenSaysWhy) {
    TempFolder home;
    const std::string device = home.file("no-such-device");
    const CtlRun run = runCtl({"--target", "com3:", "--password-stdin", "status"}, std::string(kSerialPassword) + "\n",
                              {}, 60000, settingsMapping(home, device));
    EXPECT_EQ(run.status, status::CannotConnect) << run.err;
    EXPECT_NE(run.err.find(device), std::string::npos) << run.err;
}

} // namespace
} // namespace tarvo::testing
