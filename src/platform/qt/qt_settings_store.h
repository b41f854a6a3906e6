#pragma once
#include <QSettings>

#include "platform/settings_store.h"

namespace tarvo::platform {

// The settings store as an INI file (Qt's native format on Linux) in the
// user's configuration folder:
// organisation "Tarvo", application "T8_remote", so
// $XDG_CONFIG_HOME/Tarvo/T8_remote.conf (~/.config by default).
// Texts are Windows-1252 bytes inside the program and UTF-8 in the file.
// A value the program never writes that Qt would read from a binary stream
// (see streamed_setting_values.h) is taken out of the file before Qt reads
// it, and so reads as absent; the rest of the file stays.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // For tests: a store in the given file.
    explicit QtSettingsStore(const QString& fileName);

    std::optional<int32_t> readNumber(std::string_view name) const override;
    std::optional<std::string> readText(std::string_view name) const override;
    bool writeNumber(std::string_view name, int32_t value) override;
    bool writeText(std::string_view name, std::string_view value) override;

    QString fileName() const { return settings_.fileName(); }

private:
    // Empties the file's streamed values and has Qt read it again; false
    // when the file holds such values and cannot be rewritten.
    bool dropStreamedValues();
    bool flush();
    mutable QSettings settings_;
    // The file holds a streamed value that could not be taken out: Qt must
    // not read it, so the store reads nothing and writes nothing.
    bool damaged_ = false;
};

} // namespace tarvo::platform
