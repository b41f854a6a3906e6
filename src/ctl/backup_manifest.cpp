#include "ctl/backup_manifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace tarvo::ctl {

QJsonObject manifestJson(const BackupManifest& m) {
    QJsonObject files;
    for (const auto& [path, digest] : m.checksums) files[QString::fromStdString(path)] = QString::fromStdString(digest);
    return {{"unit", QString::fromStdString(m.unit)},
            {"style", QString::fromStdString(m.style)},
            {"version", QString::fromStdString(m.version)},
            {"date", QString::fromStdString(m.date)},
            {"sha256", files}};
}

std::optional<std::string> fileSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return std::nullopt;
    return hash.result().toHex().toStdString();
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, std::string& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = "cannot write " + path.toStdString() + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

std::optional<BackupManifest> readCheckedManifest(const QString& folder, std::string& error) {
    const QDir dir(folder);
    QFile file(dir.filePath(backup_file::kManifest));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "no " + std::string(backup_file::kManifest) + " in " + folder.toStdString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!doc.isObject()) {
        error = std::string(backup_file::kManifest) + " is damaged: " + parseError.errorString().toStdString();
        return std::nullopt;
    }
    const QJsonObject json = doc.object();
    BackupManifest m{json["unit"].toString().toStdString(),
                     json["style"].toString().toStdString(),
                     json["version"].toString().toStdString(),
                     json["date"].toString().toStdString(),
                     {}};
    const QJsonObject files = json["sha256"].toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString relative = it.key();
        // A listed path stays inside the folder.
        if (relative.isEmpty() || QDir::isAbsolutePath(relative) ||
            relative.split('/').contains(QStringLiteral(".."))) {
            error = "the manifest lists a path outside the folder: " + relative.toStdString();
            return std::nullopt;
        }
        const auto digest = fileSha256(dir.filePath(relative));
        if (!digest) {
            error = "the backup's file " + relative.toStdString() + " is missing";
            return std::nullopt;
        }
        if (*digest != it.value().toString().toStdString()) {
            error = "the backup's file " + relative.toStdString() + " has changed since the backup";
            return std::nullopt;
        }
        m.checksums.emplace_back(relative.toStdString(), *digest);
    }
    return m;
}

} // namespace tarvo::ctl
