// Saved COM port entries in the real program: the settings say which device a
// port is, and a port that cannot be used is explained.
#include "connection/connect_flow.h"
#include "connection/connection_database.h"
#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

class SerialConnectGui : public ShellFixture {
protected:
    // Starts the program again with "COM<port> Device" = device in its settings.
    void restartWithDevice(int port, const std::string& device) {
        shell_.reset();
        {
            platform::QtSettingsStore settings(QString::fromStdString(settingsFile()));
            ASSERT_TRUE(settings.writeText("COM" + std::to_string(port) + " Device", device));
        }
        ShellFixture::SetUp();
        messages_.clear(); // the start-up's note on the missing connection file
    }
    int connectCable(int port) {
        ConnectionDatabase db;
        ConnectionEntry entry;
        entry.name = "Studio";
        entry.comPort = static_cast<uint8_t>(port);
        entry.password = "tarvo";
        db.add(entry);
        return shell_->connectFlow().connectByName(db, "Studio");
    }
};

TEST_F(SerialConnectGui, AComPortOpensTheDeviceTheSettingsName) {
    SimProcess unit(SimProcess::OnPty{});
    ASSERT_TRUE(unit.started());
    restartWithDevice(3, unit.ptyPath());
    EXPECT_EQ(connectCable(3), 1);
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }, 15000)) << messages_.size();
    EXPECT_EQ(shell_->panel().link()->transportKind(), Transport::Serial);
    // Over a cable the unit grants no levels below 3: the panel works at level 3.
    EXPECT_EQ(title(), "Tarvo Remote: Studio, Level 3, Style FM7.5");
    EXPECT_TRUE(shell_->menu().isEnabled(menu::Disconnect));
    shell_->command(menu::Disconnect);
    EXPECT_TRUE(spinUntil([&] { return !shell_->panel().link()->isConnected(); }));
}

TEST_F(SerialConnectGui, APortWithoutItsDeviceSaysSo) {
    const std::string missing = dir_.path().toStdString() + "/no-such-tty";
    restartWithDevice(2, missing);
    EXPECT_EQ(connectCable(2), 1);
    spin(100);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].first, "The specified port can not be opened.\n\nThere is no device " + missing + ".");
    EXPECT_NE(shell_->panel().sessionResult(), 0);
}

} // namespace
} // namespace tarvo::testing
