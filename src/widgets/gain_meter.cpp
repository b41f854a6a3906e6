#include "widgets/gain_meter.h"

namespace tarvo {

GainMeter::GainMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB)
    : Meter(controlId, x, y, scaleEndA, scaleEndB, ScaleFromTop | 2, Bar, Background, scaleEndA) {
    kind_ = WidgetType::GainMeter;
}

void GainMeter::advance() {
    shownValue_ = markerValue_ = target_;
    markerBitmap_ = overFlag_ ? OverDot : NormalDot;
}

} // namespace tarvo
