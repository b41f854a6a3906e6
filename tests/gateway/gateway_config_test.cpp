// The config file and the password sources.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "gateway/gateway_config.h"
#include "gateway/password_source.h"
#include "gateway/unit_target.h"
#include "support/temp_folder.h"

namespace tarvo::gateway {
namespace {

using testing::TempFolder;

// Writes small config and password files to a temporary folder and checks what the readers make of
// them. The table of ConfigCase entries goes through readGatewayConfig(), which returns the units
// it could read together with a list of problems. Further tests cover the server's own settings,
// the conversion of targets to link addresses by linkTargetFor(), and readUnitPassword(), which
// yields either a secret or a problem.
struct ConfigCase {
    const char* what;
    const char* text;
    int units;           // units read
    const char* problem; // part of a problem, or "" for none
};

class ConfigFiles : public ::testing::TestWithParam<ConfigCase> {};

// Checks both halves of a reading: how many units were kept, and whether the expected problem was
// named.
TEST_P(ConfigFiles, AreReadWithTheirProblemsNamed) {
    TempFolder folder;
    const std::string path = folder.file("gateway.conf");
    TempFolder::write(path, GetParam().text);
    const ConfigReading r = readGatewayConfig(QString::fromStdString(path));
    EXPECT_EQ(static_cast<int>(r.config.units.size()), GetParam().units);
    const QString wanted = QString::fromLatin1(GetParam().problem);
    // An empty text demands that there be no problem at all; otherwise it is enough that the
    // expected words occur somewhere in the list.
    if (wanted.isEmpty()) {
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join("; ").toStdString();
    } else {
        EXPECT_TRUE(r.problems.join(u'\n').contains(wanted)) << r.problems.join("; ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFiles,
    ::testing::Values(
        ConfigCase{"two units",
                   "[server]\nlisten=127.0.0.1:9000\n[unit.A]\ntarget=10.0.0.5\npassword_file=/p\n"
                   "[unit.Studio B]\ntarget=com2:\npassword_credential=b\nlevel=Operator\non_demand=true\n",
                   2, ""},
        ConfigCase{"modem target", "[unit.A]\ntarget=0123 456@com1:\npassword_file=/p\n", 1, ""},
        ConfigCase{"dial text that is no number", "[unit.A]\ntarget=0123;ath@com1:\npassword_file=/p\n", 0,
                   "target must be"},
        ConfigCase{"host and port", "[unit.A]\ntarget=10.0.0.5:2323\npassword_file=/p\n", 1, ""},
        ConfigCase{"bad address", "[unit.A]\ntarget=10.0.0.300\npassword_file=/p\n", 0, "target must be"},
        ConfigCase{"no target", "[unit.A]\npassword_file=/p\n", 0, "target must be"},
        ConfigCase{"password written in", "[unit.A]\ntarget=10.0.0.5\npassword=tarvo\n", 0, "never written"},
        ConfigCase{"no password source", "[unit.A]\ntarget=10.0.0.5\n", 0, "either password_file"},
        ConfigCase{"both password sources", "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\npassword_credential=a\n", 0,
                   "either password_file"},
        ConfigCase{"bad level", "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\nlevel=Boss\n", 0, "level must be"},
        ConfigCase{"bad flag", "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\non_demand=maybe\n", 0, "true or false"},
        ConfigCase{"bad threshold", "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\nalarm_silence_db=quiet\n", 0,
                   "not a number"},
        ConfigCase{"idle time out of range",
                   "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\non_demand=true\non_demand_idle_seconds=0\n", 0,
                   "on_demand_idle_seconds must be"},
        ConfigCase{"bad listen", "[server]\nlisten=localhost\n", 0, "localhost is no IP address"},
        ConfigCase{"unknown group", "[units]\nx=1\n", 0, "unknown group"},
        ConfigCase{"value in Qt's binary form",
                   "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\nlevel=@Variant(\\0\\0\\0\\n\\0\\0\\0\\x2\\0x)\n", 0,
                   "line 4: a value in Qt's binary form"},
        ConfigCase{"binary list whose length asks for gigabytes",
                   "[server]\nlisten=127.0.0.1:9000\n[unit.A]\ntarget=10.0.0.5\npassword_file=/p\n"
                   "level=@Variant(\\0\\0\\0\\xB\\x7f\\xff\\xff\\xff)\n",
                   0, "line 6: a value in Qt's binary form"},
        ConfigCase{"good unit kept beside a bad one",
                   "[unit.A]\ntarget=10.0.0.5\npassword_file=/p\n[unit.B]\ntarget=no such place!\npassword_file=/p\n",
                   1, "[unit.B]"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "two units" becomes
        // "two_units". The descriptions must stay distinct after this replacement, as googletest
        // refuses duplicate names.
        std::string name = info.param.what;
        // std::isalnum is undefined for negative values, which a plain char can have; hence the
        // cast.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(GatewayConfig, ReadsListenAddressAndThresholds) {
    TempFolder folder;
    const std::string path = folder.file("gateway.conf");
    // The brackets keep the colons of the IPv6 address apart from the one before the port:
    // [::1]:8443 is address ::1 and port 8443.
    TempFolder::write(path, "[server]\nlisten=[::1]:8443\n[unit.A]\ntarget=10.0.0.5\npassword_file=/p\n"
                            "alarm_silence_db=-50\nalarm_clock_offset_seconds=2\n");
    const ConfigReading r = readGatewayConfig(QString::fromStdString(path));
    ASSERT_TRUE(r.problems.isEmpty());
    EXPECT_EQ(r.config.server.address, QHostAddress(QHostAddress::LocalHostIPv6));
    EXPECT_EQ(r.config.server.port, 8443);
    ASSERT_EQ(r.config.units.size(), 1u);
    // A target without a port gets the scheme in front, but no port is filled in.
    EXPECT_EQ(r.config.units[0].linkTarget, "tcp://10.0.0.5");
    EXPECT_EQ(r.config.units[0].alarms.silenceDb, -50);
    EXPECT_EQ(r.config.units[0].alarms.clockOffsetSeconds, 2);
    // The file does not set this threshold, so this is its default.
    EXPECT_EQ(r.config.units[0].alarms.clipDb, -0.5);
}

// serverUsable speaks of the server's settings only. A bad unit leaves it true, so the gateway can
// still serve the others.
TEST(GatewayConfig, OnlyAServerProblemStopsTheService) {
    TempFolder folder;
    const std::string path = folder.file("gateway.conf");
    // The second case has a valid address but a port above 65535, the highest there is.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"[server]\nlisten=localhost:8080\n", false},
        {"[server]\nlisten=127.0.0.1:99999\n", false},
        {"[server]\nlisten=127.0.0.1:8080\n[unit.A]\ntarget=no such place!\npassword_file=/p\n", true},
    };
    for (const auto& [text, usable] : cases) {
        TempFolder::write(path, text);
        EXPECT_EQ(readGatewayConfig(QString::fromStdString(path)).serverUsable, usable) << text;
    }
    // A file that cannot be found leaves no usable server settings either.
    EXPECT_FALSE(readGatewayConfig(QString::fromStdString(folder.file("missing.conf"))).serverUsable);
}

TEST(UnitTarget, TakesTheDesktopForms) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"192.168.1.20", "tcp://192.168.1.20"},
        {"192.168.1.20:2000", "tcp://192.168.1.20:2000"},
        {"tcp://10.1.1.1", "tcp://10.1.1.1"},
        {"com1:", "com1:"},
        {"555-1234@com3:", "555-1234@com3:"},
        {"studio-a.example:2000", "tcp://studio-a.example:2000"},
        {"[::1]:2000", "tcp://[::1]:2000"},
        {"", nullptr},
        {"10.1.1.1:0", nullptr},
        {"com0:", nullptr},
        {"@com1:", nullptr},
        {"1;2@com1:", nullptr},
        {"10.1.1.1 ; rm", nullptr},
    };
    for (const auto& [given, expected] : cases) {
        const auto target = linkTargetFor(given);
        if (expected)
            EXPECT_EQ(target.value_or("(none)"), expected) << given;
        else
            EXPECT_FALSE(target.has_value()) << given;
    }
}

// `mode` holds the file's permission bits, written in octal.
struct PasswordCase {
    int mode;
    bool accepted;
};

TEST(PasswordSource, OnlyFilesOfTheOwnerAlone) {
    // One bit for the group or for others is enough to refuse the file, even if it only allows
    // writing, as 0620 does. The owner's write bit does not matter: 0600 and 0400 both pass.
    const std::vector<PasswordCase> cases = {{0600, true},  {0400, true},  {0640, false},
                                             {0604, false}, {0620, false}, {0644, false}};
    TempFolder folder;
    for (const PasswordCase& c : cases) {
        const std::string path = folder.file("pw");
        TempFolder::write(path, "tarvo\n");
        ::chmod(path.c_str(), static_cast<mode_t>(c.mode));
        UnitConfig unit;
        unit.passwordFile = QString::fromStdString(path);
        // The second argument is the credentials folder; it stays empty here, as the password
        // comes from a file path.
        const PasswordReading r = readUnitPassword(unit, {});
        // std::oct prints the mode in a failure message the way it is written in the table.
        EXPECT_EQ(r.secret != nullptr, c.accepted) << std::oct << c.mode;
        if (c.accepted) {
            EXPECT_EQ(std::string(r.secret->view()), "tarvo"); // the line end is dropped
        } else {
            EXPECT_TRUE(r.problem.contains("too open"));
            // The problem text must not quote what is in the file.
            EXPECT_FALSE(r.problem.contains("tarvo\n"));
        }
    }
}

// A credential is named by an id, looked up in the folder handed in, and must be a plain file name
// inside it.
TEST(PasswordSource, CredentialsComeFromTheirFolderOnly) {
    TempFolder folder;
    const std::string path = folder.file("studio-a");
    TempFolder::write(path, "s3cret");
    ::chmod(path.c_str(), 0400);
    const QString dir = QString::fromStdString(folder.path().string());
    UnitConfig unit;
    unit.passwordCredential = QStringLiteral("studio-a");
    // The good case comes first and shows that folder, mode and content are in order, so the
    // refusals below are due to the id or the missing folder.
    const PasswordReading ok = readUnitPassword(unit, dir);
    ASSERT_TRUE(ok.secret);
    EXPECT_EQ(std::string(ok.secret->view()), "s3cret");
    EXPECT_FALSE(readUnitPassword(unit, {}).secret); // no $CREDENTIALS_DIRECTORY
    for (const char* id : {"../studio-a", "a/b", "..", "."}) {
        unit.passwordCredential = QString::fromLatin1(id);
        const PasswordReading r = readUnitPassword(unit, dir);
        EXPECT_FALSE(r.secret) << id;
        // This message shows that the id was refused for its form, not because no such file was
        // found.
        EXPECT_TRUE(r.problem.contains("one file")) << id;
    }
    unit.passwordCredential = QStringLiteral("missing");
    EXPECT_FALSE(readUnitPassword(unit, dir).secret);
}

TEST(PasswordSource, RefusesEmptyFilesAndFolders) {
    TempFolder folder;
    const std::string path = folder.file("empty");
    // Only a line end: once that is dropped, nothing is left to use as a password. Mode 0600 is
    // acceptable, so the refusal comes from the empty content.
    TempFolder::write(path, "\n");
    ::chmod(path.c_str(), 0600);
    UnitConfig unit;
    unit.passwordFile = QString::fromStdString(path);
    EXPECT_FALSE(readUnitPassword(unit, {}).secret);
    // Linux lets a folder be opened for reading, so a successful open does not prove that there is
    // a password to read.
    unit.passwordFile = QString::fromStdString(folder.path().string());
    EXPECT_FALSE(readUnitPassword(unit, {}).secret);
}

} // namespace
} // namespace tarvo::gateway
