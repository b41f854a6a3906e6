#pragma once
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "gateway/gateway_config.h"
#include "gateway/unit_status.h"

namespace tarvo::gateway {

class UnitWorker;

// Every unit of the gateway, by name, each on its own UnitWorker. Main
// thread; the workers' statuses are read as published copies.
class Fleet final : public QObject {
    Q_OBJECT
public:
    explicit Fleet(QString credentialsDir, QObject* parent = nullptr);
    ~Fleet() override;

    // Starts, stops and replaces workers so that the units of the config
    // run: units whose config did not change keep their worker and session.
    void apply(const std::vector<UnitConfig>& units);
    // Stops every unit (logged out and disconnected).
    void stopAll();

    QStringList names() const;
    UnitWorker* worker(const QString& name) const;
    QJsonObject unitJson(const QString& name) const;
    std::vector<UnitStatus> statuses() const;

signals:
    // A unit's published status changed (queued from its thread).
    void unitChanged(const QString& name);
    // A unit was added or removed by apply.
    void unitsChanged();

private:
    const QString credentialsDir_;
    std::map<QString, std::unique_ptr<UnitWorker>> workers_;
};

} // namespace tarvo::gateway
