#pragma once
// Where the meters put a reading: the same arithmetic as the meter widgets, so the
// scales and colour zones printed on the art line up with the lit bars.

namespace tarvo::artgen::meter {

inline constexpr int kBarLength = 225;    // horizontal level bars, 6 high
inline constexpr int kColumnLength = 101; // vertical gain-reduction columns, 6 wide
inline constexpr int kDot = 6;
inline constexpr int kWarnAbove = 42; // the input marker turns to the warning dot above this
inline constexpr int kPitch = 3;      // one lit segment and its gap

// Distance from the scale's start (reading 63) for a reading 0..63, as p(v).
inline int scalePos(int reading, int length) {
    const int travel = length + 1 - kDot;
    return (63 - reading) * travel / 63 + kDot / 2;
}

// x where the lit part of a horizontal bar ends for a reading (it grows from the left).
inline int barEnd(int reading) { return kBarLength - scalePos(reading, kBarLength); }

// y where the lit part of a vertical column ends for a reading (it hangs from the top).
inline int columnEnd(int reading) { return scalePos(reading, kColumnLength); }

// The colour zones of the level bars, as x positions on the bar.
inline int amberZoneStart() { return barEnd(32); }
inline int redZoneStart() { return barEnd(kWarnAbove); }

} // namespace tarvo::artgen::meter
