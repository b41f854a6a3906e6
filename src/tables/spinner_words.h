#pragma once
#include <array>

#include "tables/table_counts.h"

namespace tarvo {

// The words spinners step through. A spinner record names the position of
// its first word and how many follow; name entry offers words 50 to 116.
extern const std::array<const char*, kSpinnerWordCount> SpinnerWords;

// Where the runs of SpinnerWords start.
inline constexpr int kSpinnerNumbers = 0;    // "0" to "12"
inline constexpr int kSpinnerMonths = 13;    // "Jan" to "Dec"
inline constexpr int kSpinnerAm = 25;        // "am", then "pm"
inline constexpr int kSpinnerDays = 27;      // "M-F", "S-S", "All", "Mon" to "Sun"
inline constexpr int kSpinnerFormats = 40;   // "A-C" to "Urban"
inline constexpr int kSpinnerNameChars = 50; // " ", "A" to "Z", "a" to "z", "0" to "9", "ins", "del", ".", " "

} // namespace tarvo
