#pragma once
// The unit's state as a JSON file (--state), so a demo unit remembers its
// presets, schedule, triggers, settings, card and changed passwords.
#include <string>

#include "sim/json_value.h"
#include "sim/unit_state.h"

namespace tarvo::sim {

enum class StateLoad { Loaded, Missing, Failed };

JsonValue stateToJson(const UnitState& state);
// Replaces the parts of the state the document holds; false with an error text when it is unusable.
bool stateFromJson(const JsonValue& doc, UnitState& state, std::string* error);

// Missing: no such file, the state stays as it is.
StateLoad loadStateFile(const std::string& path, UnitState& state, std::string* error);
// Writes a new file next to the old one and renames it over, so a crash never leaves half a file.
bool saveStateFile(const std::string& path, const UnitState& state, std::string* error);

} // namespace tarvo::sim
