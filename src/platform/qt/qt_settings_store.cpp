#include "platform/qt/qt_settings_store.h"

#include <QFile>

#include <string>

#include "platform/qt/qt_text.h"
#include "platform/streamed_setting_values.h"
#include "platform/whole_file.h"

namespace tarvo::platform {
namespace {
QString key(std::string_view name) { return fromCp1252(name); }
} // namespace

// Qt decodes a section's values when one of them is first read or when the
// file is written, not when it loads the file: taking the streamed values
// out right after loading and loading again keeps them from being decoded.
QtSettingsStore::QtSettingsStore() : settings_(QSettings::NativeFormat, QSettings::UserScope, "Tarvo", "T8_remote") {
    dropStreamedValues();
}

QtSettingsStore::QtSettingsStore(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {
    dropStreamedValues();
}

bool QtSettingsStore::dropStreamedValues() {
    if (damaged_) return false;
    const std::string path = QFile::encodeName(settings_.fileName()).toStdString();
    std::string text;
    if (!whole_file::read(path, text)) return true; // no file (yet): nothing Qt could decode
    const std::optional<std::string> kept = withoutStreamedValues(text);
    if (!kept) return true;
    if (!whole_file::replace(path, *kept, whole_file::Access::Shared).ok) {
        damaged_ = true;
        return false;
    }
    settings_.sync(); // the file is shorter now, so Qt reads it again
    return true;
}

std::optional<int32_t> QtSettingsStore::readNumber(std::string_view name) const {
    if (damaged_) return std::nullopt;
    QVariant v = settings_.value(key(name));
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
}

std::optional<std::string> QtSettingsStore::readText(std::string_view name) const {
    if (damaged_) return std::nullopt;
    QVariant v = settings_.value(key(name));
    if (!v.isValid()) return std::nullopt;
    return toCp1252(v.toString());
}

bool QtSettingsStore::writeNumber(std::string_view name, int32_t value) {
    if (damaged_) return false;
    settings_.setValue(key(name), value);
    return flush();
}

bool QtSettingsStore::writeText(std::string_view name, std::string_view value) {
    if (damaged_) return false;
    settings_.setValue(key(name), fromCp1252(value));
    return flush();
}

// Qt reads the file again before it writes it, so a value put there by hand
// since the store loaded it is taken out first.
bool QtSettingsStore::flush() {
    if (!dropStreamedValues()) return false;
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

} // namespace tarvo::platform
