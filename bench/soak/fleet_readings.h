#pragma once
#include <QByteArray>
#include <map>
#include <string>

namespace tarvo::soak {

// The link states of /api/v1/units the soak waits for.
inline constexpr const char* kStateConnected = "connected";
inline constexpr const char* kStateReleased = "released";

// The codes of the gateway soak's failed steps (its own, not the link's).
inline constexpr int kStepNotDone = -1;
inline constexpr int kStepGatewayGone = -2;

// What the gateway says of one unit, from GET /api/v1/units and GET /metrics.
struct UnitReading {
    static constexpr double kAbsent = -1;

    std::string state;            // "connected", "lost", "released", ...
    bool hasMeters = false;       // the unit's status carries meter levels
    double connects = kAbsent;    // tarvo_link_connects_total
    double losses = kAbsent;      // tarvo_link_losses_total
    double linkUp = kAbsent;      // tarvo_link_up
    double sinceReport = kAbsent; // tarvo_seconds_since_report (only while connected)
};

// Keyed by the unit's name.
using FleetReadings = std::map<std::string, UnitReading>;

// Reads {"units":[{"name":..,"link":{"state":..},"meters":..}, ...]} into
// readings; false when the body is not that.
bool readUnitsJson(const QByteArray& body, FleetReadings& readings);

// Reads the per-unit samples of the link counters from the metrics text
// (`name{unit="U01"} 3`); false when no such sample is in it.
bool readMetricsText(const QByteArray& text, FleetReadings& readings);

} // namespace tarvo::soak
