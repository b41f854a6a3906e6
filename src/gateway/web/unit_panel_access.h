#pragma once
#include <QString>
#include <functional>

namespace tarvo::gateway {

class WebPanel;

// The gateway's units as the panel viewers reach them: each unit's Panel
// lives on a thread of its own with a WebPanel beside it. The web front only
// ever touches a panel from inside a posted call.
class UnitPanelAccess {
public:
    virtual ~UnitPanelAccess() = default;
    // Whether a unit of this name exists (and has a panel).
    virtual bool hasUnit(const QString& name) const = 0;
    // Runs call on the unit's thread with its web panel, later; false (and
    // call never runs) when there is no such unit.
    virtual bool post(const QString& name, std::function<void(WebPanel&)> call) = 0;
};

} // namespace tarvo::gateway
