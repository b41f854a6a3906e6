/*
 * Inverts a band's reading for the shared Meter drawing and sets how the bar value and the marker
 * follow it.
 */
#include "widgets/band_meter.h"

#include "resources/bitmap_ids.h"

namespace tarvo {

BandMeter::BandMeter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int noBar)
    : Meter(controlId, x, y, scaleEndA, scaleEndB, ScaleFromTop | 2, noBar ? 0 : res::kColumnLit,
            res::kColumnBackground, noBar ? scaleEndB : scaleEndA),
      noBar_(noBar) {
    kind_ = WidgetType::BandMeter;
}

// A reading of 20 becomes 43, so deeper reduction gives a smaller value.
void BandMeter::showValue(int raw) { applyReading(63 - raw); }

void BandMeter::draw(platform::Surface& pane) {
    if (!shown_) {
        // Whatever is painted where it stood, it writes itself whole once shown again.
        forgetDrawn();
        return;
    }
    Meter::draw(pane);
}

void BandMeter::advance() {
    const double t = target_;
    shownValue_ = t;
    // With a bar, a lower target moves the marker at once, while a rise, say from 43 to 63, goes
    // through glide.
    if (noBar_)
        markerValue_ = t;
    else
        markerValue_ = markerValue_ < t ? glide(markerValue_, t) : t;
    markerBitmap_ = overFlag_ ? res::kMarkerWarning : res::kMarkerNormal;
}

} // namespace tarvo
