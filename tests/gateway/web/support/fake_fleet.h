#pragma once
#include <QByteArray>
#include <QMap>

#include "gateway/web/fleet_source.h"

namespace tarvo::testing {

// A fleet of units whose status JSON the test sets.
class FakeFleet final : public gateway::FleetSource {
    Q_OBJECT
public:
    // count units "Unit 001" ... with a plain connected status.
    explicit FakeFleet(int count = 0);

    QStringList names() const override { return units_.keys(); }
    QByteArray unitJson(const QString& name) const override { return units_.value(name); }

    void setUnit(const QString& name, const QByteArray& json);
    void removeUnit(const QString& name);
    // A connected unit's status, with its preset and alarms (ids) given.
    static QByteArray status(const QString& name, int preset, const QString& presetName,
                             const QStringList& alarms = {});

private:
    QMap<QString, QByteArray> units_;
};

} // namespace tarvo::testing
