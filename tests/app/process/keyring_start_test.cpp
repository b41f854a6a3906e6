#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/process/support/private_bus.h"
#include "app/process/support/remote_process.h"
#include "support/sim_process.h"

namespace tarvo {
namespace {

using testing::PrivateBus;
using testing::RemoteProcess;
using testing::SimProcess;

// What the bus answers a question to a Secret Service that is not there.
constexpr const char* kNoSecretService = "org.freedesktop.secrets was not provided";

// The desktop's keyring daemon starts with the session, at the same time as
// the program: the program's first question to the store comes before the
// daemon is on the bus. The stored password is used all the same.
TEST(KeyringStart, StoredPasswordIsUsedWhenTheKeyringStartsAfterTheProgramAsked) {
    if (!PrivateBus::toolsPresent()) GTEST_SKIP() << "needs dbus-daemon, dbus-monitor and gnome-keyring-daemon";
    testing::coreApp();
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    PrivateBus bus;
    ASSERT_TRUE(bus.started());
    RemoteProcess remote(bus.environment());

    // The connection and its password were saved in an earlier session.
    ASSERT_TRUE(bus.startKeyring());
    ASSERT_TRUE(remote.saveConnection(unit.address(), "tarvo")) << remote.output();
    bus.stopKeyring();

    ASSERT_TRUE(bus.watchErrors());
    ASSERT_TRUE(remote.start());
    ASSERT_TRUE(testing::waitUntil([&] { return bus.errorsSeen().find(kNoSecretService) != std::string::npos; }, 90000))
        << remote.output();
    ASSERT_TRUE(bus.startKeyring());

    // Logged in with the stored password: no password dialog stopped the
    // connect, and the unit switched its reports on.
    const auto loggedIn = [&] {
        const std::vector<std::string> lines = unit.receivedLines();
        return std::find(lines.begin(), lines.end(), "presetinfo on") != lines.end();
    };
    EXPECT_TRUE(testing::waitUntil(loggedIn, 60000)) << remote.output();
}

} // namespace
} // namespace tarvo
