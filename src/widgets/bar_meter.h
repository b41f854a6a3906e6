#pragma once
#include "widgets/meter.h"

namespace tarvo {

// A horizontal level bar (input and output meters). Its marker holds the
// peak and falls back by 5 % of the distance per redraw.
class BarMeter : public Meter {
public:
    // warnColour 1: the marker turns to the warning dot above 42.
    BarMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int warnColour);

private:
    void advance() override;

    int warnColour_;
};

} // namespace tarvo
