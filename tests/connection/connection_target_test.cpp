/*
 * Pins down the text forms of a connection entry: the link target, the device behind a COM number,
 * the unit addresses that are accepted, and the target shown to the user. Each test feeds a
 * handful of inputs to one function and compares the result. Failures use EXPECT, so one wrong row
 * does not hide the rows after it.
 */
#include "connection/connection_target.h"

#include <gtest/gtest.h>

#include <map>

#include "connection/connection_entry.h"
#include "platform/settings_store.h"

namespace tarvo {
namespace {

// useEthernet alone picks the form. The first row has a phone, COM 3 and a modem init, yet gives
// only the TCP target; the third has an IP address but gives 5551234@com2:. Without a phone the
// "@" goes too.
TEST(ConnectionTarget, FormsTheLinksTargetText) {
    struct Case {
        ConnectionEntry entry;
        const char* target;
    };
    const std::vector<Case> cases = {
        {{"e", "5551234", "", 3, true, "10.0.0.5", "ATZ"}, "tcp://10.0.0.5"},
        {{"e", "", "", 1, true, "127.0.0.1:2323", ""}, "tcp://127.0.0.1:2323"},
        {{"e", "5551234", "", 2, false, "10.0.0.5", ""}, "5551234@com2:"},
        {{"e", "", "", 2, false, "10.0.0.5", ""}, "com2:"},
    };
    for (const Case& c : cases) EXPECT_EQ(connectionTarget(c.entry), c.target);
}

class MapSettings final : public platform::SettingsStore {
public:
    // std::less<> lets find() take the string_view as it is, without building a std::string.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<int32_t> readNumber(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> readText(std::string_view name) const override {
        auto it = texts.find(name);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool writeNumber(std::string_view, int32_t) override { return false; }
    bool writeText(std::string_view, std::string_view) override { return false; }
};

TEST(ConnectionTarget, ComPortDeviceFromSettingsElseTtyS) {
    MapSettings settings;
    settings.texts["COM2 Device"] = "/dev/ttyUSB0";
    // An empty text counts as no setting, so COM 3 falls back to /dev/ttyS2. The fallback counts
    // from 0: COM n is ttyS(n-1), also when there is no store at all.
    settings.texts["COM3 Device"] = "";
    EXPECT_EQ(comPortDevice(&settings, 1), "/dev/ttyS0");
    EXPECT_EQ(comPortDevice(&settings, 2), "/dev/ttyUSB0");
    EXPECT_EQ(comPortDevice(&settings, 3), "/dev/ttyS2");
    EXPECT_EQ(comPortDevice(nullptr, 4), "/dev/ttyS3");
}

TEST(ConnectionTarget, UnitAddressIsDottedANameOrIpv6WithAnOptionalPort) {
    for (const char* good : {"", "127.0.0.1", "0.0.0.0", "255.255.255.255", "10.1.2.3:23", "10.1.2.3:65535", "host:23",
                             "a.b.c.d", "tarvo-1.studio", "localhost:2323", "[::1]:2323", "[fd00::10]"})
        EXPECT_TRUE(isValidUnitAddress(good)) << good;
    // Ports run from 1 to 65535. Text made only of numbers must be four parts of 0 to 255 without
    // leading zeros, so "1.2.3" is not taken as a host name, while "a.b.c.d" is. IPv6 needs its
    // brackets.
    for (const char* bad :
         {"256.0.0.1", "1.2.3",    "1.2.3.4.5", "1.2.3.4:",    "1.2.3.4:0",   "1.2.3.4:65536", "1..2.3",
          " 1.2.3.4",  "1.2.3.4 ", "01.2.3.4",  "1.2.3.4:+5",  "1.2.3.4:2:3", "-1.2.3.4",      "host:0",
          "bad_name",  "::1",      "[::1",      "[::1]:65536", "[nothost]",   "unit;reboot"})
        EXPECT_FALSE(isValidUnitAddress(bad)) << bad;
}

// A missing port is shown as 23, one in the address stays as it is, and an empty address gives
// empty text, not ":23".
TEST(ConnectionTarget, ShownTargetNamesThePortInUse) {
    struct Case {
        bool ethernet;
        const char* address;
        const char* phone;
        int com;
        const char* shown;
    };
    const Case cases[] = {
        {true, "10.0.0.5", "555", 2, "10.0.0.5:23"}, {true, "tarvo-1.studio:2323", "", 1, "tarvo-1.studio:2323"},
        {true, "[::1]:2323", "", 1, "[::1]:2323"},   {true, "", "", 1, ""},
        {false, "10.0.0.5", "", 3, "COM 3"},         {false, "", "555 0100", 2, "555 0100 on COM 2"},
    };
    for (const auto& c : cases) {
        ConnectionEntry entry;
        entry.useEthernet = c.ethernet;
        entry.ipAddress = c.address;
        entry.phone = c.phone;
        entry.comPort = c.com;
        EXPECT_EQ(shownTarget(entry), c.shown) << c.address << c.phone;
    }
}

} // namespace
} // namespace tarvo
