/*
 * Turns a schedule report into a list of dayparts and hands them out by index. apply() walks the
 * payload with a single offset: a fixed part first, then the start and end scripts, each of which
 * moves the offset on through takeText(). The new list is built aside and swapped in at the end,
 * so a rejected report leaves the old one in place.
 */
#include "link/reports/daypart_list.h"

#include <cstring>

#include "link/reports/record_fields.h"

namespace tarvo {

namespace {

// A zero-terminated text at offset, ending at the payload's end when its zero is
// missing; offset moves past the zero (or to the end).
std::string takeText(const uint8_t* payload, size_t length, size_t& offset) {
    if (offset >= length) return {};
    const auto* start = reinterpret_cast<const char*>(payload + offset);
    const void* zero = std::memchr(start, 0, length - offset);
    size_t n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - start) : length - offset;
    offset += zero ? n + 1 : n;
    return std::string(start, n);
}

} // namespace

// The pointer leads into entries_ and is no longer valid after the next apply() or clear().
const Daypart* DaypartList::at(int i) const {
    if (i < 0 || i >= count()) return nullptr;
    return &entries_[static_cast<size_t>(i)];
}

bool DaypartList::apply(const uint8_t* payload, size_t length) {
    if (payload == nullptr) length = 0;
    if (length > 0 && length < kFixedSize) return false;
    std::vector<Daypart> parsed;
    size_t offset = 0;
    // takeText() never moves offset past length, so this unsigned subtraction cannot wrap.
    while (length - offset >= kFixedSize) {
        Daypart d;
        d.presetName = fieldText(payload, length, offset, kNameField);
        d.start = wordAt(payload, offset + 32);
        d.end = wordAt(payload, offset + 40);
        d.day = payload[offset + 48];
        d.flags = payload[offset + 49];
        offset += kFixedSize;
        for (auto& script : d.startScripts) script = takeText(payload, length, offset);
        for (auto& script : d.endScripts) script = takeText(payload, length, offset);
        parsed.push_back(std::move(d));
    }
    entries_.swap(parsed);
    return true;
}

} // namespace tarvo
