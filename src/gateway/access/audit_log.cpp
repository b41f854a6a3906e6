/*
 * Builds each log entry as a JSON object and writes it to standard error. The functions that build
 * a line are separate from those that write it, so the text can be had without any output. Both
 * kinds of entry pass through the same helper, which adds the time, and through the same writer.
 */
#include "gateway/access/audit_log.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstdio>

namespace tarvo::gateway {

namespace {

// Matched as parts of words and in any letter case, so "Admin Password" and "tokens" both count as
// naming a secret.
constexpr std::array<const char*, 4> kSecretWords{"password", "secret", "token", "credential"};
const QString kHidden = QStringLiteral("***");

bool namesSecret(const QString& what) {
    for (const char* word : kSecretWords) {
        if (what.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    }
    return false;
}

// The compact form has no line breaks, and JSON escapes those inside values, so a user name or
// preset with a newline in it still gives one line.
QByteArray line(QJsonObject fields) {
    fields.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return QJsonDocument(fields).toJson(QJsonDocument::Compact);
}

void writeLine(const QByteArray& text) {
    // One write of the whole line, so lines of several threads never interleave.
    const QByteArray whole = text + '\n';
    std::fwrite(whole.constData(), 1, static_cast<std::size_t>(whole.size()), stderr);
    std::fflush(stderr);
}

} // namespace

QByteArray AuditLog::changeLine(const QString& user, const QString& unit, const QString& what, const QString& oldValue,
                                const QString& newValue) {
    // Only `what` decides this; the values themselves are not looked at. A new kind of secret
    // setting must therefore have one of kSecretWords in its name.
    const bool hide = namesSecret(what);
    return line({{QStringLiteral("event"), QStringLiteral("change")},
                 {QStringLiteral("user"), user},
                 {QStringLiteral("unit"), unit},
                 {QStringLiteral("what"), what},
                 {QStringLiteral("old"), hide ? kHidden : oldValue},
                 {QStringLiteral("new"), hide ? kHidden : newValue}});
}

QByteArray AuditLog::accessLine(const QString& event, const QString& user, const QString& peer) {
    return line({{QStringLiteral("event"), event}, {QStringLiteral("user"), user}, {QStringLiteral("peer"), peer}});
}

void AuditLog::change(const QString& user, const QString& unit, const QString& what, const QString& oldValue,
                      const QString& newValue) {
    writeLine(changeLine(user, unit, what, oldValue, newValue));
}

void AuditLog::access(const QString& event, const QString& user, const QString& peer) {
    writeLine(accessLine(event, user, peer));
}

} // namespace tarvo::gateway
