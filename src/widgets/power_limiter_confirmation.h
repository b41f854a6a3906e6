#pragma once

namespace tarvo {

class WidgetHost;

// The change handler of the BS-412 on/off selector (433; choice 0 "ON",
// 1 "OFF"). At creation (-1, -1) it answers 0. Switching on asks first and
// keeps the old choice when the answer is "No"; otherwise it sends the new
// choice and answers 1.
int confirmPowerLimiter(WidgetHost* host, int newChoice, int currentChoice);

inline constexpr int kPowerLimiterSelectorId = 433;
inline constexpr const char* kPowerLimiterQuestion =
    "Warning - Engaging the BS-412 Power Limiter can cause up to a 5 dB loudness loss if you are not using it "
    "in a country where it is legally required. Do you want to switch the limiter on?";

} // namespace tarvo
