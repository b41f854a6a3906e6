#pragma once
#include <QJsonValue>
#include <QString>

namespace tarvo::gateway {

// Structured log lines on stderr, one JSON object a line. Never a secret.

// One change made through the gateway, as one JSON line on stderr:
// {"event":"change","user":...,"unit":...,"what":...,"old":...,"new":...}.
void logChange(const QString& user, const QString& unit, const QString& what, const QJsonValue& oldValue,
               const QJsonValue& newValue);

// A unit's link changed state: {"event":"link","unit":...,"state":...,"reason":...}.
void logLinkState(const QString& unit, const QString& state, const QString& reason);

// A problem or note of the gateway itself: {"event":"gateway","message":...}.
void logNote(const QString& message);

} // namespace tarvo::gateway
