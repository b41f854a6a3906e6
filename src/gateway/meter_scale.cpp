/*
 * Strips the over flag before counting steps: a level reading of 67 is 64 + 3, so -60 dB.
 */
#include "gateway/meter_scale.h"

namespace tarvo::gateway {

double levelDb(int32_t reading) { return ((reading & kMeterLevelMask) - kMeterScaleSteps) * kDbPerStep; }

double gainReductionDb(const GainReductionMeter& meter, int32_t reading) {
    const int level = reading & kMeterLevelMask;
    // A reading of 60 gives -3 dB from the top and -60 dB inverted.
    const int steps = meter.fromTop ? kMeterScaleSteps - level : level;
    return steps == 0 ? 0.0 : -steps * kDbPerStep;
}

} // namespace tarvo::gateway
