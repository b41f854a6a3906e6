#pragma once
#include <array>
#include <cstdint>

namespace tarvo::gateway {

// How the gateway names the unit's meter readings and turns them into dB.
// A reading's low six bits are its place on the panel's 63-step scale, bit 6
// the over flag. The gateway takes one step as 1 dB: a level of 63 (the
// scale's end) is 0 dB, 3 is -60 dB; a gain-reduction meter at rest reads
// 0 dB and -63 dB at full reduction.
inline constexpr int kMeterScaleSteps = 63;
inline constexpr double kDbPerStep = 1.0;
inline constexpr int kMeterLevelMask = 63;
inline constexpr int kMeterOverFlag = 64;

// Readings of the meter report, as the meter strip shows them.
enum MeterReading : int {
    InputLeft = 0,
    InputRight = 1,
    OutputLeft = 2,
    OutputRight = 3,
};

// Level meters: dB below the scale's end.
double levelDb(int32_t reading);

// The gain-reduction meters: their name, their reading and whether the panel
// draws them from the top (reduction grows with the reading falling) or
// inverted (reduction grows with the reading).
struct GainReductionMeter {
    const char* name;
    int reading;
    bool fromTop;
};
inline constexpr std::array<GainReductionMeter, 9> kGainReductionMeters{{
    {"agcWideband", 4, true},
    {"agcLow", 5, true},
    {"agcHigh", 6, true},
    {"limiterSuperLow", 7, false},
    {"limiterLow", 8, false},
    {"limiterMid", 9, false},
    {"limiterHigh", 10, false},
    {"limiterSuperHigh", 11, false},
    {"clipper", 12, false},
}};

double gainReductionDb(const GainReductionMeter& meter, int32_t reading);

} // namespace tarvo::gateway
