#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::ctl {

// The files of a backup folder.
namespace backup_file {
inline constexpr const char* kManifest = "manifest.json";
inline constexpr const char* kOnAirPreset = "preset.prs";
inline constexpr const char* kPresetList = "presets.json";
inline constexpr const char* kSystem = "system.sya";
inline constexpr const char* kSchedule = "schedule.json";
inline constexpr const char* kTriggers = "triggers.json";
// The user presets, one file each, with --all-presets.
inline constexpr const char* kUserPresetFolder = "presets";
} // namespace backup_file

// What a backup's manifest.json says: the unit, its style and software
// version, when it was made, and the SHA-256 of every file it lists (paths
// relative to the folder).
struct BackupManifest {
    std::string unit;
    std::string style;
    std::string version;
    std::string date;
    std::vector<std::pair<std::string, std::string>> checksums; // path, hex digest
};

QJsonObject manifestJson(const BackupManifest& manifest);

// The SHA-256 of a file as lower-case hex; nothing when it cannot be read.
std::optional<std::string> fileSha256(const QString& path);

// Writes bytes to path: a new file renamed over the old one only when complete.
bool writeWholeFile(const QString& path, const QByteArray& bytes, std::string& error);

// Reads the manifest of folder and checks every file it lists: the manifest,
// or why the folder cannot be trusted (missing manifest, a file missing or
// changed since the backup).
std::optional<BackupManifest> readCheckedManifest(const QString& folder, std::string& error);

} // namespace tarvo::ctl
