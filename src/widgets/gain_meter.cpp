/*
 * Lets bar and marker jump to the target together in advance(), with no glide, so a short peak is
 * not held.
 */
#include "widgets/gain_meter.h"

#include "resources/bitmap_ids.h"

namespace tarvo {

GainMeter::GainMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB)
    : Meter(controlId, x, y, scaleEndA, scaleEndB, ScaleFromTop | 2, res::kColumnLit, res::kColumnBackground,
            scaleEndA) {
    kind_ = WidgetType::GainMeter;
}

void GainMeter::advance() {
    shownValue_ = markerValue_ = target_;
    markerBitmap_ = overFlag_ ? res::kMarkerWarning : res::kMarkerNormal;
}

} // namespace tarvo
