#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tarvo::gateway {

// The gateway's units as the fleet feed reads them, on the server's thread:
// their names, each one's status JSON (the object GET /api/v1/units/NAME
// answers with) and a signal whenever a unit's status changed.
class FleetSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FleetSource() override;

    virtual QStringList names() const = 0;
    // The unit's status as compact JSON; empty for a name that is none.
    virtual QByteArray unitJson(const QString& name) const = 0;

signals:
    void unitChanged(const QString& name);
};

} // namespace tarvo::gateway
