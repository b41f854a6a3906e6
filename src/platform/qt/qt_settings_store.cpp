/*
 * Reads and writes named values through one QSettings object, with names and texts converted
 * between Windows-1252 and QString on the way. Each write is synced at once, so its result
 * reflects the state of the store after that write.
 */
#include "platform/qt/qt_settings_store.h"

#include "platform/qt/qt_text.h"

namespace tarvo::platform {
namespace {
QString key(std::string_view name) { return fromCp1252(name); }
} // namespace

QtSettingsStore::QtSettingsStore() : settings_(QSettings::NativeFormat, QSettings::UserScope, "Tarvo", "T8_remote") {}

QtSettingsStore::QtSettingsStore(const QString& fileName) : settings_(fileName, QSettings::IniFormat) {}

std::optional<int32_t> QtSettingsStore::readNumber(std::string_view name) const {
    QVariant v = settings_.value(key(name));
    if (!v.isValid()) return std::nullopt;
    bool ok = false;
    // An INI file hands numbers back as text, so they are parsed from text; 64 bits leave room for
    // the range check: " 12 " gives 12, 3000000000 gives nothing.
    qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
}

std::optional<std::string> QtSettingsStore::readText(std::string_view name) const {
    QVariant v = settings_.value(key(name));
    if (!v.isValid()) return std::nullopt;
    return toCp1252(v.toString());
}

bool QtSettingsStore::writeNumber(std::string_view name, int32_t value) {
    settings_.setValue(key(name), value);
    return flush();
}

bool QtSettingsStore::writeText(std::string_view name, std::string_view value) {
    settings_.setValue(key(name), fromCp1252(value));
    return flush();
}

bool QtSettingsStore::flush() {
    // status() is asked after sync(), since a failure to write shows up only then.
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

} // namespace tarvo::platform
