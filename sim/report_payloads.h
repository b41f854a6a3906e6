#pragma once
// The payload bytes of each report the unit sends, laid out little-endian with
// zero-terminated texts in fixed fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/unit_state.h"

namespace tarvo::sim {

enum RecordType {
    kMeterReport = 1,
    kPresetReport = 2,
    kValueReport = 3,
    kVersionReport = 4,
    kDaypartReport = 6,
    kClockReport = 7,
    kTriggerReport = 9,
};

// At most this many values go into one value report.
inline constexpr std::size_t kValuesPerReport = 60;

std::string meterPayload(const std::array<std::uint8_t, 30>& readings);
std::string presetListPayload(const UnitState& state);            // the current entry, then every preset
std::string currentPresetPayload(const UnitState& state);         // the current entry alone (50 bytes)
std::string valuePayload(const std::vector<ParamChange>& values); // at most kValuesPerReport
std::string versionPayload(const UnitIdentity& identity);
std::string daypartPayload(const std::vector<Daypart>& dayparts);
std::string clockPayload(std::int64_t unitSeconds);
std::string triggerPayload(const TriggerScripts& triggers, int trigger, int line);

} // namespace tarvo::sim
