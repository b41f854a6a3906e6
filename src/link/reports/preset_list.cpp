/*
 * Keeps the last full report as raw bytes and answers lookups by reading fields at computed
 * offsets. A full report replaces bytes, count and current number together, while a short one
 * rewrites just the leading 50 bytes and leaves the listed entries as they were. Both then find
 * the current number by looking up the leading name among the entries.
 */
#include "link/reports/preset_list.h"

#include <algorithm>
#include <cstring>

#include "link/reports/record_fields.h"

namespace tarvo {

void PresetList::takeFull(const uint8_t* payload, size_t length) {
    if (payload == nullptr) length = 0;
    payload_.assign(payload, payload + length);
    length_ = length;
    // Only whole entries count: 160 bytes give (160 - 50) / 51 = 2, and the 8 bytes left over are
    // ignored. This keeps the offset of entries 1 to count inside the payload.
    count_ = length_ > kCurrentEntrySize ? static_cast<int>((length_ - kCurrentEntrySize) / kEntrySize) : 0;
    current_ = find(fieldView(payload_.data(), length_, 0, kTextField));
}

int PresetList::applyShort(const uint8_t* payload, size_t length) {
    // Without a known list the buffer can be shorter than 50 bytes, and the memset below would
    // write past its end.
    if (!known()) {
        current_ = 0;
        return current_;
    }
    // Copy what the report holds of the two fields; the rest of them reads as zeros.
    std::memset(payload_.data(), 0, kCurrentEntrySize);
    if (payload != nullptr) std::memcpy(payload_.data(), payload, std::min(length, kCurrentEntrySize));
    current_ = find(fieldView(payload_.data(), length_, 0, kTextField));
    return current_;
}

bool PresetList::entry(int k, PresetEntry& out) const {
    if (!known() || k < 0 || k > count_) return false;
    if (k == 0) {
        out.kind = 0;
        out.name = fieldText(payload_.data(), length_, 0, kTextField);
        out.algorithm = fieldText(payload_.data(), length_, kTextField, kTextField);
        return true;
    }
    // Entry 2 starts at 50 + 51 = 101, so its name is at 102 and its algorithm at 127.
    size_t at = entryOffset(k);
    out.kind = static_cast<char>(payload_[at]);
    out.name = fieldText(payload_.data(), length_, at + 1, kTextField);
    out.algorithm = fieldText(payload_.data(), length_, at + 1 + kTextField, kTextField);
    return true;
}

bool PresetList::isUser(int k) const { return known() && k >= 1 && k <= count_ && payload_[entryOffset(k)] == 'U'; }

int PresetList::find(std::string_view name) const {
    // The current preset's own entry is not searched, which leaves 0 free to mean no match.
    for (int k = 1; k <= count_; ++k) {
        if (fieldView(payload_.data(), length_, entryOffset(k) + 1, kTextField) == name) return k;
    }
    return 0;
}

bool PresetList::isFactoryName(std::string_view name) const {
    for (int k = 1; k <= count_ && payload_[entryOffset(k)] != 'U'; ++k) {
        if (fieldView(payload_.data(), length_, entryOffset(k) + 1, kTextField) == name) return true;
    }
    return false;
}

void PresetList::clear() {
    payload_.clear();
    payload_.shrink_to_fit();
    length_ = 0;
    count_ = 0;
    current_ = 0;
}

} // namespace tarvo
