#pragma once
#include <array>
#include <string_view>

namespace tarvo::ctl {

// The unit's meter readings that the panel shows, by reading number.
struct MeterName {
    int reading;
    std::string_view name;
};

inline constexpr std::array<MeterName, 13> kMeterNames{{
    {0, "inputLeft"},
    {1, "inputRight"},
    {2, "outputLeft"},
    {3, "outputRight"},
    {4, "gainWideband"},
    {5, "gainLow"},
    {6, "gainHigh"},
    {7, "bandSuperLow"},
    {8, "bandLow"},
    {9, "bandMid"},
    {10, "bandHigh"},
    {11, "bandSuperHigh"},
    {12, "bandClip"},
}};

} // namespace tarvo::ctl
