/*
 * Moves the bar straight to the target, while its marker follows a rise at once and glides down
 * after a fall.
 */
#include "widgets/bar_meter.h"

#include "resources/bitmap_ids.h"
#include "tables/control_ids.h"

namespace tarvo {

namespace {

bool isInputMeter(int controlId) {
    return controlId == control_id::InputMeterLeft || controlId == control_id::InputMeterRight;
}

} // namespace

BarMeter::BarMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int warnColour)
    : Meter(controlId, x, y, scaleEndA, scaleEndB, Horizontal,
            isInputMeter(controlId) ? res::kBarInputLit : res::kBarOutputLit, res::kBarBackground, scaleEndB),
      warnColour_(warnColour) {
    kind_ = WidgetType::BarMeter;
}

void BarMeter::advance() {
    const double t = target_;
    shownValue_ = t;
    markerValue_ = markerValue_ > t ? glide(markerValue_, t) : t;
    // Tested on the marker, not the bar, so the warning dot stays until the gliding marker is back
    // at 42 or below.
    if (warnColour_ == 1) markerBitmap_ = markerValue_ > 42 ? res::kMarkerWarning : res::kMarkerNormal;
}

} // namespace tarvo
