/*
 * Stores each report's two text fields whole in the slot picked by its first two bytes, and cuts
 * the text at its zero only when it is read. A later report for the same slot overwrites both
 * fields.
 */
#include "link/reports/trigger_table.h"

#include <cstring>

#include "link/reports/record_fields.h"

namespace tarvo {

namespace {

template <size_t N>
std::string fieldString(const std::array<char, N>& field) {
    // A field with no zero in it gives all N characters.
    return fieldText(reinterpret_cast<const uint8_t*>(field.data()), N, 0, N);
}

} // namespace

bool TriggerTable::apply(const uint8_t* payload, size_t length) {
    if (payload == nullptr || length < kReportLength) return false;
    uint8_t x = payload[0];
    uint8_t line = payload[1];
    if (x >= 16 || line >= kLines) return false;
    // Bytes 8 to 15 fold onto triggers 0 to 7, so 3 and 11 both write trigger 3.
    Slot& slot = slots_[x & 7][line];
    std::memcpy(slot.first.data(), payload + 2, kLineField);
    std::memcpy(slot.second.data(), payload + 2 + kLineField, kLineField);
    return true;
}

std::string TriggerTable::first(int trigger, int line) const {
    return fieldString(slots_[static_cast<size_t>(trigger)][static_cast<size_t>(line)].first);
}

std::string TriggerTable::second(int trigger, int line) const {
    return fieldString(slots_[static_cast<size_t>(trigger)][static_cast<size_t>(line)].second);
}

void TriggerTable::clear() {
    for (auto& lines : slots_)
        for (auto& slot : lines) {
            slot.first.fill(0);
            slot.second.fill(0);
        }
}

} // namespace tarvo
