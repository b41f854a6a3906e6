#pragma once
#include "widgets/meter.h"

namespace tarvo {

// A vertical gain-reduction bar hanging from the top; its marker follows
// the reading at once and turns to the over dot while bit 6 is set.
class GainMeter : public Meter {
public:
    GainMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB);

private:
    void advance() override;
};

} // namespace tarvo
