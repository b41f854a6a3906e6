#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

constexpr int kDaypartScriptSlots = 20;
using DaypartScripts = std::array<std::string, kDaypartScriptSlots>; // "" is an unused slot

// One daypart of the unit's schedule as its report carries it.
struct Daypart {
    std::string presetName; // up to 31 bytes
    uint32_t start = 0;     // seconds; only the time of day counts
    uint32_t end = 0;
    uint8_t day = 0; // 0 Sunday .. 6 Saturday, 7 Monday to Friday, 8 weekend, 9 every day
    uint8_t flags = 0;
    DaypartScripts startScripts;
    DaypartScripts endScripts;
};

// A daypart as the accessor hands it out: times of day, the number of its
// preset in the preset list (0 when no preset has its name), and, when asked
// for, its scripts.
struct DaypartInfo {
    int day = 0;
    int startHour = 0, startMinute = 0, startSecond = 0;
    int endHour = 0, endMinute = 0, endSecond = 0;
    int preset = 0;
    int flags = 0;
    DaypartScripts startScripts;
    DaypartScripts endScripts;
};

// The unit's daypart schedule. Not thread-safe: the owner guards it with the
// daypart lock.
class DaypartList {
public:
    static constexpr size_t kNameField = 32;
    static constexpr size_t kFixedSize = 50; // name, start, unused, end, unused, day, flags

    bool known() const { return !entries_.empty(); }
    int count() const { return static_cast<int>(entries_.size()); }
    const Daypart* at(int i) const;

    // Replaces the schedule with the report's dayparts. Dayparts follow each other
    // up to the end of the payload; a script text without its zero ends at the
    // payload's end, and slots past the end are unused. Bytes after the last
    // daypart that do not make up a fixed part are ignored, and a non-empty report
    // too short for one daypart changes nothing (returns false). An empty report
    // is an empty schedule.
    bool apply(const uint8_t* payload, size_t length);
    void clear() { entries_.clear(); }

private:
    std::vector<Daypart> entries_;
};

} // namespace tarvo
