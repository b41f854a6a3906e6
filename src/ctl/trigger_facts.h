#pragma once
#include <QJsonArray>
#include <optional>
#include <string>

#include "scripts/trigger_scripts.h"

namespace tarvo::ctl {

class UnitSession;

// The unit's trigger scripts as the trigger script editor reads them;
// nothing when the unit did not send them in time.
std::optional<TriggerScriptSet> readTriggerScripts(UnitSession& session);

// The scripts as JSON: one object a trigger, from 1, with its "high" and
// "low" lines ("" for an empty line), and back.
QJsonArray triggerScriptsJson(const TriggerScriptSet& set);
std::optional<TriggerScriptSet> triggerScriptsOfJson(const QJsonArray& json);

// Sends the lines of set that differ from the unit's, as the editor's Apply
// does; the editor's messages on failure (empty on success).
std::string writeTriggerScripts(UnitSession& session, const TriggerScriptSet& set);

} // namespace tarvo::ctl
