// The rules a daypart must keep before it is sent, and its text in the list.
#include "operations/daypart_rules.h"

#include <array>

#include "link/reports/daypart_list.h"
#include "panel/time_format.h"

namespace tarvo {

namespace {

constexpr int kMondayToFriday = 7;
constexpr int kWeekend = 8;
constexpr int kEveryDay = 9;
constexpr int kSunday = 0;
constexpr int kMonday = 1;
constexpr int kFriday = 5;
constexpr int kSaturday = 6;

// Indexed by day code. The trailing blank separates the day from the start time in formatDaypart.
constexpr std::array<const char*, kDayCodeCount> kListDayNames{"SUN ", "MON ", "TUE ", "WED ", "THU ",
                                                               "FRI ", "SAT ", "M-F ", "S-S ", "ALL "};
constexpr std::array<const char*, kDayCodeCount> kSpinnerDayWords{"Sun", "Mon", "Tue", "Wed", "Thu",
                                                                  "Fri", "Sat", "M-F", "S-S", "All"};

// The name lookups index their tables directly, so a code must pass this check first.
bool validDay(int day) { return day >= 0 && day < kDayCodeCount; }

// Whether the group day covers the single day other.
bool groupCovers(int group, int other) {
    // Only the two group codes are handled; kEveryDay gives false here because daysCollide tests
    // it itself.
    if (group == kMondayToFriday) {
        return other >= kMonday && other <= kFriday;
    }
    if (group == kWeekend) {
        return other == kSaturday || other == kSunday;
    }
    return false;
}

} // namespace

const char* listDayName(int day) { return validDay(day) ? kListDayNames[static_cast<size_t>(day)] : ""; }

const char* spinnerDayWord(int day) { return validDay(day) ? kSpinnerDayWords[static_cast<size_t>(day)] : ""; }

// The match is exact, so "sun" and the list's form "SUN " both give -1.
int dayCodeOfWord(std::string_view word) {
    for (int day = 0; day < kDayCodeCount; ++day) {
        if (word == kSpinnerDayWords[static_cast<size_t>(day)]) {
            return day;
        }
    }
    return -1;
}

// groupCovers takes the group first, so both orders are tried. Codes 7 and 3 collide, as do 0 and
// 8; 7 and 8 do not, since neither lies among the other's single days.
bool daysCollide(int d, int e) {
    return d == e || d == kEveryDay || e == kEveryDay || groupCovers(d, e) || groupCovers(e, d);
}

// Preset, flags and scripts are left out, as they play no part in an overlap.
DaypartSpan spanOf(const DaypartInfo& daypart) {
    return DaypartSpan{daypart.day, secondOfDay(daypart.startHour, daypart.startMinute, daypart.startSecond),
                       secondOfDay(daypart.endHour, daypart.endMinute, daypart.endSecond)};
}

// Both comparisons are strict: 6:00 to 10:00 is 21600 to 36000, and a daypart starting at 36000
// fails a.end > b.start. Each span must lie within one day with start before end; nothing here
// wraps past midnight.
bool daypartsOverlap(const DaypartSpan& a, const DaypartSpan& b) {
    return daysCollide(a.day, b.day) && a.start < b.end && a.end > b.start;
}

std::string formatDaypart(const DaypartInfo& daypart, std::string_view presetName) {
    std::string text = listDayName(daypart.day);
    text += formatTime(daypart.startHour, daypart.startMinute, daypart.startSecond);
    text += "-";
    text += formatTime(daypart.endHour, daypart.endMinute, daypart.endSecond);
    text += ", ";
    text += presetName;
    return text;
}

} // namespace tarvo
