#pragma once
#include <cstddef>
#include <cstdint>

namespace tarvo {

struct LinkStores;
class ValueCells;

// Info record types.
namespace record_type {
inline constexpr int MeterReport = 1;
inline constexpr int PresetReport = 2;
inline constexpr int ValueReport = 3;
inline constexpr int VersionReport = 4;
inline constexpr int DaypartReport = 6;
inline constexpr int ClockReport = 7;
inline constexpr int TriggerReport = 9;
} // namespace record_type

// The link event a decoded record asks for; id 0 for none.
struct RecordEvent {
    int32_t id = 0;
    int64_t first = 0;
    int64_t second = 0;
};

// Decodes one good record's payload into the stores (each change under its
// store's lock) and the value cells (no lock), and returns the event to post.
// Every lock is released again when this returns, so the caller posts the
// event with no store lock held. Unknown types change nothing. Whatever the
// payload holds, nothing is read outside [payload, payload + length).
RecordEvent decodeRecordPayload(LinkStores& stores, ValueCells& cells, int type, const uint8_t* payload, size_t length);

} // namespace tarvo
