#pragma once
#include <QString>
#include <optional>

#include "gateway/support/gateway_process.h"

namespace tarvo::testing {

// The link state of a unit from GET /api/v1/units/NAME ("" when none).
QString linkState(GatewayProcess& gateway, const QString& unit);
// The value of one sample of /metrics, named with its labels exactly as the
// exposition writes them: tarvo_link_up{unit="A"}.
std::optional<double> metric(GatewayProcess& gateway, const QString& series);
// Waits until the unit's link is in state.
bool waitForState(GatewayProcess& gateway, const QString& unit, const QString& state, int timeoutMs = 30000);
// "/api/v1/units/" and the name, percent-encoded.
QString unitPath(const QString& unit, const QString& rest = {});

} // namespace tarvo::testing
