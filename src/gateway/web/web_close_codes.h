#pragma once
#include <cstdint>

namespace tarvo::gateway {

// The WebSocket close codes the web front ends a connection with.
namespace close_code {
inline constexpr uint16_t Normal = 1000;
inline constexpr uint16_t GoingAway = 1001;       // the unit's panel was replaced or removed
inline constexpr uint16_t Unsupported = 1003;     // a binary message, an input type we do not know
inline constexpr uint16_t InvalidPayload = 1007;  // not the JSON object an input must be
inline constexpr uint16_t PolicyViolation = 1008; // another site's page, no such unit
inline constexpr uint16_t TooBig = 1009;          // a message above the input limit
} // namespace close_code

} // namespace tarvo::gateway
