#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "tables/control_record.h"

namespace tarvo {

// The processing styles the unit reports ("FM7.5", "AM7.5").
inline constexpr int32_t kNoStyle = -1;
inline constexpr int32_t StyleFm = 1;
inline constexpr int32_t StyleAm = 2;

// The style a unit's style text names ("FM7.5", "AM7.5"); kNoStyle for any other.
constexpr int32_t styleOfUnitText(std::string_view text) {
    if (text == "FM7.5") return StyleFm;
    if (text == "AM7.5") return StyleAm;
    return kNoStyle;
}

// Controls only the AM software has; hidden in FM style.
inline constexpr std::array<int32_t, 6> AmOnlyControls{1354, 438, 427, 428, 431, 439};

// Controls only the FM software has; hidden in AM style.
inline constexpr std::array<int32_t, 8> FmOnlyControls{604, 411, 742, 435, 433, 412, 1943, 1961};

// In AM style two main-menu buttons close the gap left by "Encoding" (604).
struct StyleMove {
    int32_t controlId;
    LinePoint amPosition;
};
inline constexpr std::array<StyleMove, 2> AmStyleMoves{{
    {608, {169, 140}},
    {607, {189, 116}},
}};

} // namespace tarvo
