#include "widgets/meter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/surface.h"

namespace tarvo {

Meter::Meter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int orientation, int barBitmap,
             int backgroundBitmap, int start)
    : Widget(controlId, x, y, nullptr, false), scaleEndA_(scaleEndA), scaleEndB_(scaleEndB), target_(start),
      shownValue_(start), markerValue_(start), orientation_(orientation), barBitmap_(barBitmap),
      backgroundBitmap_(backgroundBitmap) {}

void Meter::showValue(int raw) { applyReading(raw); }

void Meter::applyReading(int value) {
    if (value == lastRaw_) return;
    const int low = std::min(scaleEndA_, scaleEndB_);
    const int high = std::max(scaleEndA_, scaleEndB_);
    target_ = std::clamp(value & 63, low, high);
    overFlag_ = value & 64;
    // A new reading marks the meter but does not make the pane's pixels
    // stale: draw writes them only if the bar or the dot moved.
    Widget::invalidate();
    lastRaw_ = value;
}

void Meter::invalidate() {
    Widget::invalidate();
    forgetDrawn();
}

int Meter::positionOf(double v, int axisLength) const {
    const int span = std::abs(scaleEndB_ - scaleEndA_);
    const int length = axisLength + 1 - MarkerLength;
    // Equal scale ends would divide by zero below.
    if (span == 0) return MarkerLength / 2;
    // Distance is measured from scaleEndA_. On a 105 pixel axis with ends 0 and 50, length is 100
    // and value 25 lands at 50 + 3 = 53.
    return static_cast<int>(std::trunc(std::fabs(scaleEndA_ - v) * length / span)) + MarkerLength / 2;
}

int Meter::barEdge(int barPos, platform::Size size) const {
    return (orientation_ & Horizontal) != 0 ? x_ + size.width - barPos : y_ + barPos;
}

void Meter::addMarkerSpan(MeterSpans& spans, platform::Surface& pane, int markerPos, int markerBitmap) const {
    const platform::Size marker = pane.bitmapSize(markerBitmap);
    const platform::Size size = pane.bitmapSize(backgroundBitmap_);
    if ((orientation_ & Horizontal) != 0) {
        const int left = x_ + size.width - MarkerLength / 2 - markerPos;
        spans.add(left, left + marker.width);
    } else {
        const int top = y_ + markerPos - MarkerLength / 2;
        spans.add(top, top + marker.height);
    }
}

void Meter::compose(platform::Surface& pane, const platform::Rect& box, const platform::Rect& area) {
    // The background covers the whole meter, so the work surface needs no
    // copy of the pane first. A part is composed within its own clip, layer
    // by layer as the whole is, so its pixels are the whole's.
    const bool part = !(area == box);
    const int w = box.width(), h = box.height();
    const bool horizontal = (orientation_ & Horizontal) != 0;
    platform::Surface& work = pane.workSurface();
    if (part) work.setClip(area);
    work.drawBitmap(backgroundBitmap_, x_, y_);
    if (barBitmap_ != 0) {
        const platform::Rect lit = horizontal ? platform::Rect{0, 0, w - barPos_, h} : platform::Rect{0, 0, w, barPos_};
        if (!lit.isEmpty()) work.drawBitmapPart(barBitmap_, lit, x_, y_);
    }
    work.setClip(area);
    if (horizontal)
        work.drawBitmap(markerBitmap_, x_ + w - MarkerLength / 2 - markerPos_, y_);
    else
        work.drawBitmap(markerBitmap_, x_, y_ + markerPos_ - MarkerLength / 2);
    work.clearClip();
    pane.endComposition(area);
}

void Meter::draw(platform::Surface& pane) {
    advance();
    const platform::Size size = pane.bitmapSize(backgroundBitmap_);
    const int w = size.width, h = size.height;
    const bool horizontal = (orientation_ & Horizontal) != 0;
    barPos_ = positionOf(shownValue_, horizontal ? w : h);
    markerPos_ = positionOf(markerValue_, horizontal ? w : h);
    const Drawn now{&pane, barPos_, markerPos_, markerBitmap_};
    if (drawnValid_ && now == drawn_) return;

    const platform::Rect box{x_, y_, x_ + w, y_ + h};
    if (!drawnValid_ || drawn_.pane != &pane || !pane.drawsPartsExactly()) {
        compose(pane, box, box);
    } else {
        // Only the stretches where the bar's edge or the dot moved.
        MeterSpans spans;
        if (barBitmap_ != 0) spans.add(barEdge(drawn_.barPos, size), barEdge(barPos_, size));
        if (drawn_.markerPos != markerPos_ || drawn_.markerBitmap != markerBitmap_) {
            addMarkerSpan(spans, pane, drawn_.markerPos, drawn_.markerBitmap);
            addMarkerSpan(spans, pane, markerPos_, markerBitmap_);
        }
        if (horizontal)
            spans.limitTo(box.left, box.right);
        else
            spans.limitTo(box.top, box.bottom);
        for (int i = 0; i < spans.count(); ++i) {
            const MeterSpans::Span& s = spans[i];
            compose(pane, box,
                    horizontal ? platform::Rect{s.from, box.top, s.to, box.bottom}
                               : platform::Rect{box.left, s.from, box.right, s.to});
        }
    }
    drawn_ = now;
    drawnValid_ = true;
    // Meters stay marked: every draw of their pane advances the glide.
}

} // namespace tarvo
