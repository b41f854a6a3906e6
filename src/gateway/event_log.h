#pragma once
#include <QString>

namespace tarvo::gateway {

// Structured log lines on stderr, one JSON object a line. Never a secret.
// A change made through the gateway goes to AuditLog::change.

// A unit's link changed state: {"event":"link","unit":...,"state":...,"reason":...}.
void logLinkState(const QString& unit, const QString& state, const QString& reason);

// A problem or note of the gateway itself: {"event":"gateway","message":...}.
void logNote(const QString& message);

} // namespace tarvo::gateway
