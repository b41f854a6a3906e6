/*
 * Owns the workers and brings them in line with a list of unit configs. apply() first stops those
 * no longer listed, then starts new ones and replaces those whose config differs, and reports once
 * at the end if anything changed. The lookups read the same map, which is ordered by name.
 */
#include "gateway/fleet.h"

#include <set>

#include "gateway/unit_worker.h"

namespace tarvo::gateway {

Fleet::Fleet(QString credentialsDir, QObject* parent) : QObject(parent), credentialsDir_(std::move(credentialsDir)) {}

Fleet::~Fleet() { stopAll(); }

void Fleet::apply(const std::vector<UnitConfig>& units) {
    std::set<QString> wanted;
    bool changed = false;
    for (const UnitConfig& unit : units) wanted.insert(unit.name);
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (!wanted.count(it->first)) {
            it->second->stop();
            it = workers_.erase(it);
            changed = true;
        } else {
            ++it;
        }
    }
    for (const UnitConfig& unit : units) {
        auto found = workers_.find(unit.name);
        if (found != workers_.end() && found->second->config() == unit) continue;
        if (found != workers_.end()) {
            // The old worker is stopped before its successor starts, and must be erased because
            // emplace would not overwrite an existing name. If a name is listed twice with
            // different configs, the last one stays.
            found->second->stop();
            workers_.erase(found);
        }
        auto worker = std::make_unique<UnitWorker>(unit, credentialsDir_);
        // Connected before start() so that no early status change is missed.
        connect(worker.get(), &UnitWorker::statusChanged, this, &Fleet::unitChanged, Qt::QueuedConnection);
        worker->start();
        workers_.emplace(unit.name, std::move(worker));
        changed = true;
    }
    if (changed) emit unitsChanged();
}

void Fleet::stopAll() {
    for (auto& [name, worker] : workers_) worker->stop();
    workers_.clear();
}

QStringList Fleet::names() const {
    QStringList out;
    for (const auto& [name, worker] : workers_) out << name;
    return out;
}

// The map keeps ownership: the pointer is dead once apply() or stopAll() drops the unit, so look
// it up anew rather than store it.
UnitWorker* Fleet::worker(const QString& name) const {
    auto it = workers_.find(name);
    return it == workers_.end() ? nullptr : it->second.get();
}

QJsonObject Fleet::unitJson(const QString& name) const {
    const UnitWorker* w = worker(name);
    return w ? w->statusJson() : QJsonObject();
}

std::vector<UnitStatus> Fleet::statuses() const {
    std::vector<UnitStatus> out;
    out.reserve(workers_.size());
    for (const auto& [name, worker] : workers_) out.push_back(worker->status());
    return out;
}

} // namespace tarvo::gateway
