#pragma once
#include <string>
#include <string_view>

namespace tarvo {

struct DaypartInfo;

// Day codes of the schedule: 0 Sunday to 6 Saturday, 7 Monday to Friday,
// 8 Saturday and Sunday, 9 every day.
inline constexpr int kDayCodeCount = 10;

// The day as the daypart list writes it ("SUN ", ..., "M-F ", "S-S ", "ALL "),
// "" for a code outside 0 to 9.
const char* listDayName(int day);
// The day as the editor's day spinner shows it ("Sun", ..., "M-F", "S-S",
// "All"), "" for a code outside 0 to 9.
const char* spinnerDayWord(int day);
// The day code of a word of the day spinner; -1 for any other text.
int dayCodeOfWord(std::string_view word);

// Whether dayparts on days d and e can run on the same day of the week.
bool daysCollide(int d, int e);

// Seconds since midnight.
constexpr int secondOfDay(int hour, int minute, int second) { return 3600 * hour + 60 * minute + second; }

// The days and times of one daypart, in seconds of the day.
struct DaypartSpan {
    int day = 0;
    int start = 0;
    int end = 0;
};

DaypartSpan spanOf(const DaypartInfo& daypart);

// Two dayparts overlap when their days collide and their times intersect;
// one ending exactly when the other starts does not overlap it.
bool daypartsOverlap(const DaypartSpan& a, const DaypartSpan& b);

// One row of the daypart list: "M-F 6:00:00 AM-10:00:00 AM, Morning Drive".
std::string formatDaypart(const DaypartInfo& daypart, std::string_view presetName);

} // namespace tarvo
