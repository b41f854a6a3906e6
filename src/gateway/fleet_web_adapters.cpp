#include "gateway/fleet_web_adapters.h"

#include <QJsonDocument>

#include "gateway/fleet.h"
#include "gateway/unit_worker.h"

namespace tarvo::gateway {

FleetStatusSource::FleetStatusSource(Fleet& fleet, QObject* parent)
    : FleetSource(parent), fleet_(fleet), known_(fleet.names()) {
    connect(&fleet_, &Fleet::unitChanged, this, &FleetSource::unitChanged);
    connect(&fleet_, &Fleet::unitsChanged, this, &FleetStatusSource::unitsChanged);
}

QStringList FleetStatusSource::names() const { return fleet_.names(); }

QByteArray FleetStatusSource::unitJson(const QString& name) const {
    if (!fleet_.worker(name)) return {};
    return QJsonDocument(fleet_.unitJson(name)).toJson(QJsonDocument::Compact);
}

void FleetStatusSource::unitsChanged() {
    // A unit that came or went (or was replaced) is a change of that unit:
    // the feed sends its status, or that it was removed.
    const QStringList now = fleet_.names();
    QStringList touched = now;
    for (const QString& name : known_)
        if (!now.contains(name)) touched << name;
    known_ = now;
    for (const QString& name : touched) emit unitChanged(name);
}

bool FleetPanels::hasUnit(const QString& name) const { return fleet_.worker(name) != nullptr; }

bool FleetPanels::post(const QString& name, std::function<void(WebPanel&)> call) {
    UnitWorker* worker = fleet_.worker(name);
    if (!worker) return false;
    worker->postWeb(std::move(call));
    return true;
}

} // namespace tarvo::gateway
