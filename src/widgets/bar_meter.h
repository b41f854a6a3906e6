#pragma once
#include "widgets/meter.h"

namespace tarvo {

// A horizontal level bar (input and output meters). Its marker holds the
// peak and falls back by 5 % of the distance per redraw.
class BarMeter : public Meter {
public:
    static constexpr int Background = 181;
    static constexpr int InputBar = 180;   // meters 450 and 451
    static constexpr int OutputBar = 185;  // the others

    // warnColour 1: the marker turns to the warning dot above 42.
    BarMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int warnColour);

private:
    void advance() override;

    int warnColour_;
};

} // namespace tarvo
