#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ctl/ctl_failure.h"

namespace tarvo::ctl {

class UnitSession;

// Puts preset number on air without answering any question of the unit and
// waits until the unit reports it on air (name as expected, UTF-8).
std::optional<CtlFailure> putOnAir(UnitSession& session, int number, const std::string& name);

// Whether the running preset has changes the unit would ask about: the
// preset on air is chosen again, unconfirmed, which changes nothing when
// there are none.
std::optional<CtlFailure> refuseUnsavedChanges(UnitSession& session, int onAir, const std::string& what);

} // namespace tarvo::ctl
