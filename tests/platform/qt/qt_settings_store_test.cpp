/*
 * Checks that settings written through the store land in the expected file and come back unchanged
 * through a second store on that file. Temporary folders keep the tests off the user's own
 * settings. Reads give an empty result when there is no usable value, which differs from a stored
 * empty text.
 */
#include "platform/qt/qt_settings_store.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/qt_app.h"

namespace tarvo::platform {
namespace {

TEST(QtSettingsStore, DefaultLocationFollowsXdgConfigHome) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    // Set before the store is made, because the default file name is what the test looks at.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QtSettingsStore store;
    EXPECT_EQ(store.fileName().toStdString(), (dir.path() + "/Tarvo/T8_remote.conf").toStdString());
    ASSERT_TRUE(store.writeNumber("Auto Connect", 1));
    EXPECT_TRUE(QFile::exists(dir.path() + "/Tarvo/T8_remote.conf"));
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(QtSettingsStore, NumbersAndTextsRoundTripAcrossInstances) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    const QString file = dir.path() + "/settings.conf";
    {
        QtSettingsStore store(file);
        EXPECT_TRUE(store.writeNumber("Auto Connect", 1));
        EXPECT_TRUE(store.writeNumber("Zoom", -150));
        // The single byte B5 is not valid UTF-8 alone, so the text must survive as bytes.
        EXPECT_TRUE(store.writeText("Last Connection", "Studio \xB5 A"));
        EXPECT_TRUE(store.writeText("File Path", ""));
    }
    QtSettingsStore again(file);
    EXPECT_EQ(again.readNumber("Auto Connect"), 1);
    EXPECT_EQ(again.readNumber("Zoom"), -150);
    EXPECT_EQ(again.readText("Last Connection"), std::string("Studio \xB5 A"));
    EXPECT_EQ(again.readText("File Path"), std::string());
}

TEST(QtSettingsStore, AbsentOrForeignValuesReadAsNothing) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    QtSettingsStore store(dir.path() + "/settings.conf");
    EXPECT_FALSE(store.readNumber("Auto Connect"));
    EXPECT_FALSE(store.readText("Last Connection"));
    // The key now exists, but its text is no number, so the numeric read must still find nothing.
    store.writeText("Auto Connect", "yes");
    EXPECT_FALSE(store.readNumber("Auto Connect"));
}

} // namespace
} // namespace tarvo::platform
