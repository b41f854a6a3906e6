#pragma once
#include <QStringList>

#include "gateway/web/fleet_source.h"
#include "gateway/web/unit_panel_access.h"

namespace tarvo::gateway {

class Fleet;

// The gateway's units as the fleet feed reads them: names and status JSON
// from the Fleet, a change for each unit whose status changed and for each
// unit added or removed. Server thread.
class FleetStatusSource final : public FleetSource {
    Q_OBJECT
public:
    explicit FleetStatusSource(Fleet& fleet, QObject* parent = nullptr);

    QStringList names() const override;
    QByteArray unitJson(const QString& name) const override;

private:
    void unitsChanged();

    Fleet& fleet_;
    QStringList known_;
};

// The gateway's units as the panel viewers reach them: a call goes to the
// unit's thread with its web panel.
class FleetPanels final : public UnitPanelAccess {
public:
    explicit FleetPanels(Fleet& fleet) : fleet_(fleet) {}

    bool hasUnit(const QString& name) const override;
    bool post(const QString& name, std::function<void(WebPanel&)> call) override;

private:
    Fleet& fleet_;
};

} // namespace tarvo::gateway
