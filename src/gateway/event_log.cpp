/*
 * Writes each event as one compact JSON line on stderr, stamped with the UTC time.
 */
#include "gateway/event_log.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace tarvo::gateway {

namespace {

void writeLine(QJsonObject line) {
    line.insert("time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // Compact JSON escapes line breaks inside strings, so a message of several lines still takes
    // one line. The newline is joined on first so that one write carries the whole line.
    const QByteArray text = QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace

void logLinkState(const QString& unit, const QString& state, const QString& reason) {
    writeLine({{"event", "link"}, {"unit", unit}, {"state", state}, {"reason", reason}});
}

void logNote(const QString& message) { writeLine({{"event", "gateway"}, {"message", message}}); }

} // namespace tarvo::gateway
