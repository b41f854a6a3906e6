#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// One preset of the unit's list as the accessors hand it out.
struct PresetEntry {
    char kind = 0;         // 'U' for a user preset, anything else a factory preset
    std::string name;      // up to 25 bytes, without the terminating zero
    std::string algorithm; // likewise
    bool isUser() const { return kind == 'U'; }
};

// The unit's preset list: the payload of its last full preset report, kept as it
// came (the current preset's entry of 50 bytes, then entries of 51 bytes), with
// the entry count and the number of the preset on air. Not thread-safe: the
// owner guards it with the preset lock.
class PresetList {
public:
    static constexpr size_t kTextField = 25;
    static constexpr size_t kCurrentEntrySize = 2 * kTextField; // name, algorithm
    static constexpr size_t kEntrySize = 1 + 2 * kTextField;    // kind, name, algorithm

    // The list is known once a full report of at least 50 bytes has come.
    bool known() const { return length_ >= kCurrentEntrySize; }
    int count() const { return count_; }
    int current() const { return current_; }
    void setCurrent(int number) { current_ = number; }

    // A full report (more than 50 bytes) becomes the list. Its bytes are copied
    // into the list's own buffer, which keeps its storage from report to report.
    void takeFull(const uint8_t* payload, size_t length);
    // A short report: the current preset's name and algorithm alone. Returns the
    // new current preset number (0 when no list is known).
    int applyShort(const uint8_t* payload, size_t length);

    // Entry k from 1, or the current preset's entry for k = 0 (kind 0). False and
    // nothing copied when the list is not known or k is outside 0 to count.
    bool entry(int k, PresetEntry& out) const;
    bool isUser(int k) const;
    // The number of the first entry whose name is exactly name, 0 for none.
    int find(std::string_view name) const;
    // Whether name is the name of a factory preset: one of the entries before the
    // first user preset of the list.
    bool isFactoryName(std::string_view name) const;

    void clear();

private:
    size_t entryOffset(int k) const { return kCurrentEntrySize + static_cast<size_t>(k - 1) * kEntrySize; }

    std::vector<uint8_t> payload_;
    size_t length_ = 0;
    int count_ = 0;
    int current_ = 0;
};

} // namespace tarvo
