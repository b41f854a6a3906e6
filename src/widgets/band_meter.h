#pragma once
#include "widgets/meter.h"

namespace tarvo {

// A limiter band's gain reduction on the meter strip: shows 63 minus the
// reading, so its marker holds the deepest reduction and recovers slowly.
// Without bar (meter 466) it is only a dot that follows the reading.
class BandMeter : public Meter {
public:
    BandMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int noBar);

    void showValue(int raw) override;
    void draw(platform::Surface& pane) override;

private:
    void advance() override;

    int noBar_;
};

} // namespace tarvo
