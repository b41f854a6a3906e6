#include "platform/qt/qt_settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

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

QString fileWith(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// What Qt itself writes for a web address "5" set as a setting: a value read
// from a binary stream, which the program never writes.
QByteArray streamedFive(const QTemporaryDir& dir) {
    const QString path = dir.path() + "/streamed.conf";
    {
        QSettings qt(path, QSettings::IniFormat);
        qt.setValue("Zoom", QUrl("5"));
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const qsizetype from = text.indexOf("Zoom=") + 5;
    return text.mid(from, text.indexOf('\n', from) - from);
}

bool holdsWebAddress(const QVariant& value) {
    if (value.typeId() == QMetaType::QUrl) return true;
    for (const QVariant& item : value.toList())
        if (item.typeId() == QMetaType::QUrl) return true;
    return false;
}

// A damaged or hand-edited file: a value Qt would read from a binary stream
// reads as absent, the other settings in the file stay, and Qt read it so
// (each form is one that Qt decodes).
TEST(QtSettingsStore, StreamedValuesReadAsAbsentAndTheRestStays) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    const QByteArray five = streamedFive(dir);
    ASSERT_TRUE(five.startsWith("@Variant(")) << five.toStdString();
    const QByteArray forms[] = {
        five,         "  " + five,  "\"" + five + "\"", "\\x40" + five.mid(1), "\\100" + five.mid(1),
        "\\q" + five, "1, " + five, five + ", 1"};
    int n = 0;
    for (const QByteArray& form : forms) {
        const QByteArray text = "[General]\nAuto%20Connect=1\nZoom=" + form + "\nFile%20Path=/home\n";
        const QString path = fileWith(dir, QString("form%1.conf").arg(++n), text);
        {
            QSettings qt(fileWith(dir, QString("qt%1.conf").arg(n), text), QSettings::IniFormat);
            EXPECT_TRUE(holdsWebAddress(qt.value("Zoom"))) << form.toStdString();
        }
        QtSettingsStore store(path);
        EXPECT_EQ(store.readNumber("Zoom"), std::nullopt) << form.toStdString();
        EXPECT_EQ(store.readText("Zoom"), std::nullopt) << form.toStdString();
        EXPECT_EQ(store.readNumber("Auto Connect"), 1) << form.toStdString();
        EXPECT_EQ(store.readText("File Path"), std::string("/home")) << form.toStdString();
    }
}

// The fuzzer's finding: a streamed value whose length asks for some 25 GB
// (the line after it has no '=', so Qt will not write this file).
const char kHugeStreamedValue[] = "Zoom=@Variant(\\0\\0\\0\\xB\xc2+\x00"
                                  "0`\x00\x00\x01"
                                  "a7f0\\0)\n";
const QByteArray kFinding = "[General]\n" + QByteArray(kHugeStreamedValue, sizeof kHugeStreamedValue - 1) + "S, b\n";

// Reading any setting, and writing one (Qt reads the whole file again then),
// leaves that value out and keeps the rest.
TEST(QtSettingsStore, StreamedValueWithAHugeLengthIsLeftOut) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    {
        QtSettingsStore store(fileWith(dir, "finding.conf", kFinding + "Auto%20Connect=1\n"));
        EXPECT_EQ(store.readNumber("Auto Connect"), 1);
        EXPECT_EQ(store.readNumber("Zoom"), std::nullopt);
        EXPECT_EQ(store.readText("Zoom"), std::nullopt);
    }
    const QString path =
        fileWith(dir, "settings.conf",
                 "[General]\nAuto%20Connect=1\n" + QByteArray(kHugeStreamedValue, sizeof kHugeStreamedValue - 1));
    EXPECT_TRUE(QtSettingsStore(path).writeNumber("Silent Link Seconds", 9));
    QtSettingsStore again(path);
    EXPECT_EQ(again.readNumber("Auto Connect"), 1);
    EXPECT_EQ(again.readNumber("Silent Link Seconds"), 9);
    EXPECT_EQ(again.readText("Zoom"), std::nullopt);
}

// A streamed value put into the file by hand while the program runs is left
// out before the next write, which Qt would otherwise decode.
TEST(QtSettingsStore, StreamedValueAddedWhileOpenIsLeftOutOnTheNextWrite) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    const QByteArray five = streamedFive(dir);
    const QString path = fileWith(dir, "settings.conf", "[General]\nAuto%20Connect=1\n");
    QtSettingsStore store(path);
    fileWith(dir, "settings.conf", "[General]\nAuto%20Connect=1\nZoom=" + five + "\n");
    EXPECT_TRUE(store.writeNumber("Silent Link Seconds", 9));
    QtSettingsStore again(path);
    EXPECT_EQ(again.readNumber("Zoom"), std::nullopt);
    EXPECT_EQ(again.readNumber("Auto Connect"), 1);
    EXPECT_EQ(again.readNumber("Silent Link Seconds"), 9);
}

// Texts the program writes that look like the values left out read back
// as they were written, and the file holds them as Qt writes them.
TEST(QtSettingsStore, TextsLikeStreamedValuesRoundTrip) {
    tarvo::testing::qtApp();
    QTemporaryDir dir;
    const std::string texts[] = {
        "@Variant(\\0\\0)", "@", "1, @Variant(x)", " @x ", "\t@x", "\\x40", "a@b", std::string("Studio \0e9", 10)};
    int n = 0;
    for (const std::string& text : texts) {
        const QString path = dir.path() + QString("/text%1.conf").arg(++n);
        ASSERT_TRUE(QtSettingsStore(path).writeText("Last Connection", text)) << text;
        EXPECT_EQ(QtSettingsStore(path).readText("Last Connection"), text) << text;
    }
}

} // namespace
} // namespace tarvo::platform
