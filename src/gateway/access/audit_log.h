#pragma once
#include <QByteArray>
#include <QString>

namespace tarvo::gateway {

// The gateway's record of who changed what: one JSON object a line on
// standard error, e.g.
//   {"event":"change","user":"ada","unit":"Studio A","what":"preset","old":"3 Rock","new":"5 Talk","time":"..."}
// A change whose `what` names a password, secret or token is written with
// "***" for both values, so that no secret ever reaches the log.
class AuditLog {
public:
    static void change(const QString& user, const QString& unit, const QString& what, const QString& oldValue,
                       const QString& newValue);

    // A login, failed login or logout; `user` is the name given, `peer` the address.
    static void access(const QString& event, const QString& user, const QString& peer);

    // The lines the calls above write (without the line end).
    static QByteArray changeLine(const QString& user, const QString& unit, const QString& what, const QString& oldValue,
                                 const QString& newValue);
    static QByteArray accessLine(const QString& event, const QString& user, const QString& peer);
};

} // namespace tarvo::gateway
