// The program's settings file (INI) from arbitrary bytes, read through the
// settings store the program uses, under every setting name it reads: no
// crash, numbers stay 32-bit, what is read is written and read back the
// same, and what the store leaves in the file holds no value that Qt reads
// from a binary stream.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <QSettings>
#include <QString>
#include <QVariant>

#include "platform/qt/qt_settings_store.h"
#include "platform/setting_names.h"

namespace {

constexpr std::array kSettingNames = {tarvo::setting_name::kAutoConnect, tarvo::setting_name::kAutoReconnect,
                                      tarvo::setting_name::kFilePath,    tarvo::setting_name::kLastConnection,
                                      tarvo::setting_name::kZoom,        tarvo::setting_name::kSilentLinkSeconds};

// In memory when it can be; a new name for every input, so that no file the
// settings layer has seen before is taken for the same one.
std::string scratchFile(const char* name, uint64_t input) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/tarvo-settings-fuzz-" + std::to_string(getpid()) + "-" + std::to_string(input) +
           "-" + name + ".ini";
}

// The types Qt's INI reader makes from plain text: texts, lists of them and
// the few written as numbers in brackets. Anything else came from a stream.
bool isPlainType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QByteArray:
    case QMetaType::QRect:
    case QMetaType::QSize:
    case QMetaType::QPoint: return true;
    case QMetaType::QVariantList:
        for (const QVariant& item : value.toList())
            if (!isPlainType(item)) return false;
        return true;
    default: return false;
    }
}

// Every value of the file as Qt reads it is plain.
bool holdsOnlyPlainValues(const QString& fileName) {
    const QSettings file(fileName, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        if (!isPlainType(file.value(key))) return false;
    return true;
}

} // namespace

// Qt keeps each settings file it has opened in a cache of its own, so every
// input leaves reachable allocations behind and libFuzzer would scan the
// whole heap for leaks after nearly every input (ten times slower). The scan
// is left to the end of the run; a -detect_leaks on the command line, which
// comes after this one, still decides.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static char leaksAtTheEnd[] = "-detect_leaks=0";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, leaksAtTheEnd);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint64_t inputs = 0;
    ++inputs;
    const std::string input = scratchFile("in", inputs);
    const std::string copy = scratchFile("copy", inputs);
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        const tarvo::platform::QtSettingsStore store(QString::fromStdString(input));
        tarvo::platform::QtSettingsStore written(QString::fromStdString(copy));
        std::array<std::optional<int32_t>, kSettingNames.size()> numbers;
        std::array<std::optional<std::string>, kSettingNames.size()> texts;
        for (size_t i = 0; i < kSettingNames.size(); ++i) {
            numbers[i] = store.readNumber(kSettingNames[i]);
            texts[i] = store.readText(kSettingNames[i]);
            if (numbers[i] && !texts[i]) std::abort(); // a number is also a text
            if (numbers[i] ? !written.writeNumber(kSettingNames[i], *numbers[i])
                           : texts[i] && !written.writeText(kSettingNames[i], *texts[i]))
                std::abort();
        }
        if (!holdsOnlyPlainValues(QString::fromStdString(input))) std::abort();
        // The file the store wrote reads back as what was read.
        const tarvo::platform::QtSettingsStore reread(QString::fromStdString(copy));
        for (size_t i = 0; i < kSettingNames.size(); ++i) {
            if (reread.readNumber(kSettingNames[i]) != numbers[i]) std::abort();
            if (!numbers[i] && reread.readText(kSettingNames[i]) != texts[i]) std::abort();
        }
    }
    std::remove(input.c_str());
    std::remove(copy.c_str());
    return 0;
}
