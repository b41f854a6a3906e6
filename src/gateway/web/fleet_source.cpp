/*
 * Defines the abstract fleet interface's destructor out of line, with default behaviour.
 */
#include "gateway/web/fleet_source.h"

namespace tarvo::gateway {

FleetSource::~FleetSource() = default;

} // namespace tarvo::gateway
