#include "tables/spinner_words.h"

namespace tarvo {

// clang-format off
constexpr std::array<const char*, kSpinnerWordCount> SpinnerWords{
    // 0 to 12
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
    // 13 to 24
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
    // 25, 26
    "am", "pm",
    // 27 to 36
    "M-F", "S-S", "All", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun",
    // 37 to 39
    ":", " . ", " ",
    // 40 to 49
    "A-C", "CHR", "Classical", "Country", "Cranked", "Jazz", "No Process", "News/Talk", "Rock", "Urban",
    // 50
    " ",
    // 51 to 76
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    // 77 to 102
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    // 103 to 112
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // 113 to 116
    "ins", "del", ".", " ",
};
// clang-format on

} // namespace tarvo
