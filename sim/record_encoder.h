#pragma once
// Info records as the unit sends them: "d", a header byte, 1 to 3 length bytes,
// the payload in the 6-bit character encoding, and (except for meter records)
// a trailer "e" with the checksum in two characters.
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvo::sim {

inline constexpr int kMeterRecordType = 1;
inline constexpr std::size_t kMaxRecordPayload = (1u << 18) - 1; // three length bytes of 6 bits

// The payload bytes as characters 32..95, four characters for every three bytes;
// a short last group takes 2 characters for one byte and 3 for two.
std::string encodeSixBit(std::string_view payload);

// Exclusive-or of all payload bytes.
std::uint8_t payloadChecksum(std::string_view payload);

// The whole record for type 0..15. With corruptChecksum the trailer carries a
// checksum that differs from the true one (for fault tests). The payload must
// not exceed kMaxRecordPayload bytes.
std::string encodeRecord(int type, std::string_view payload, bool corruptChecksum = false);

} // namespace tarvo::sim
