#pragma once
#include <cstdint>

namespace tarvo::link_event {

// Events the link posts to the main thread (first and second parameter as noted).
inline constexpr int32_t Connected = 1027; // (2, 0) after a successful login
inline constexpr int32_t Meters = 1028;    // (0, 0)
inline constexpr int32_t Value = 1029;     // (table, index) of the last value of a report
inline constexpr int32_t Presets = 1030;   // (current preset number, 0)
inline constexpr int32_t Clock = 1031;     // (0, 0)
inline constexpr int32_t Dayparts = 1032;  // (0, 0)
inline constexpr int32_t LinkLost = 1036;  // (0, -1) link lost or session ended; (0, -4) no memory
inline constexpr int32_t Triggers = 1037;  // (0, 0)

} // namespace tarvo::link_event
