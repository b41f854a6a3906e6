#pragma once
// Meter readings that move like programme audio: levels that breathe with the
// music, gain reduction that follows how hard the processing is driven.
#include <array>
#include <cstdint>
#include <random>

#include "sim/unit_state.h"

namespace tarvo::sim {

class MeterModel {
public:
    explicit MeterModel(std::uint32_t seed = 1);
    // The 30 readings (0..255; bits 0-5 the level, bit 6 the over flag) at a
    // time in milliseconds, taking the drive settings from the state.
    std::array<std::uint8_t, 30> readings(std::int64_t ms, const UnitState& state);

private:
    std::mt19937 rng_;
    double envelope_ = 0.5;
    double peakHold_[2] = {0, 0};
};

} // namespace tarvo::sim
