#include "sim/meter_model.h"

#include <algorithm>
#include <cmath>

#include "sim/param_catalog.h"

namespace tarvo::sim {

namespace {

// A control's position as a fraction 0..1 of its range.
double drive(const UnitState& state, int table, int index) {
    const auto info = findParam(table, index);
    if (!info || info->maxPosition == 0) return 0.5;
    return static_cast<double>(info->positionOf(state.value(table, index))) / info->maxPosition;
}

std::uint8_t level(double v, bool over = false) {
    const int n = static_cast<int>(std::lround(std::clamp(v, 0.0, 63.0)));
    return static_cast<std::uint8_t>(n | (over ? 64 : 0));
}

} // namespace

MeterModel::MeterModel(std::uint32_t seed) : rng_(seed) {}

std::array<std::uint8_t, 30> MeterModel::readings(std::int64_t ms, const UnitState& state) {
    std::array<std::uint8_t, 30> r{};
    const double t = static_cast<double>(ms) / 1000.0;
    std::uniform_real_distribution<double> noise(-1.0, 1.0);

    // Programme loudness: phrases of a few seconds, beats, and a little grain.
    const double phrase = 0.5 + 0.3 * std::sin(t * 0.9) + 0.15 * std::sin(t * 2.3 + 1.0);
    const double beat = std::pow(std::max(0.0, std::sin(t * 2.0 * 3.14159 * 2.0)), 6.0);
    const double target = std::clamp(phrase + 0.25 * beat + 0.08 * noise(rng_), 0.0, 1.0);
    envelope_ += (target - envelope_) * (target > envelope_ ? 0.6 : 0.15);

    const double inputGain = drive(state, kSystemTable, 3); // input gain left
    const double masterDrive = drive(state, kSystemTable, 34);
    const double agcDrive = drive(state, kProcessingTable, 662);
    const double inputLevel = 20.0 + 38.0 * envelope_ * (0.6 + 0.6 * inputGain);

    for (int ch = 0; ch < 2; ++ch) {
        const double in = inputLevel + 2.5 * noise(rng_) + (ch ? 1.5 * std::sin(t * 3.1) : 0.0);
        r[ch] = level(in, in > 60.0);
        // Output is held steady by the processing: near full scale, breathing a little.
        const double out = 52.0 + 4.0 * envelope_ + 1.2 * noise(rng_);
        peakHold_[ch] = std::max(out, peakHold_[ch] - 0.8);
        r[2 + ch] = level(peakHold_[ch]);
    }

    // Wide-band AGC: 63 at rest, lower with more gain reduction.
    const double agcReduction =
        std::clamp((inputLevel - 28.0) * (0.4 + 0.8 * agcDrive) * (0.5 + masterDrive), 0.0, 50.0);
    r[4] = level(63.0 - agcReduction);
    const double lowDrive = drive(state, kProcessingTable, 746);
    const double highDrive = drive(state, kProcessingTable, 761);
    r[5] = level(63.0 - agcReduction * (0.6 + 0.6 * lowDrive) - 2.0 * beat);
    r[6] = level(63.0 - agcReduction * (0.5 + 0.6 * highDrive) - 1.5 * noise(rng_));

    // Five limiter bands: reading grows with the band drive and the programme peaks.
    const int bandDrives[5] = {801, 821, 841, 861, 901};
    for (int b = 0; b < 5; ++b) {
        const double d = drive(state, kProcessingTable, bandDrives[b]);
        const double peaks = b < 2 ? beat * 18.0 : envelope_ * 10.0 + 3.0 * std::fabs(noise(rng_));
        r[7 + b] = level(std::clamp(d * 22.0 + peaks - 4.0, 0.0, 63.0));
    }
    // Clipper activity: short flicks on the loudest moments.
    const double clip = drive(state, kProcessingTable, 941);
    r[12] = level(std::max(0.0, (envelope_ - 0.6) * 60.0 * (0.5 + clip)));
    return r;
}

} // namespace tarvo::sim
