#include "widgets/bar_meter.h"

namespace tarvo {

BarMeter::BarMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int warnColour)
    : Meter(controlId, x, y, scaleEndA, scaleEndB, Horizontal,
            controlId == 450 || controlId == 451 ? InputBar : OutputBar, Background, scaleEndB),
      warnColour_(warnColour) {
    kind_ = WidgetType::BarMeter;
}

void BarMeter::advance() {
    const double t = target_;
    shownValue_ = t;
    markerValue_ = markerValue_ > t ? glide(markerValue_, t) : t;
    if (warnColour_ == 1) markerBitmap_ = markerValue_ > 42 ? OverDot : NormalDot;
}

} // namespace tarvo
