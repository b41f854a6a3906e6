#pragma once
#include "resources/bitmap_ids.h"
#include "widgets/meter_spans.h"
#include "widgets/widget.h"

namespace tarvo {

// The common base of the level and gain-reduction bars. A meter is given
// raw readings (0 to 255) and draws a lit bar for the latest one and a
// marker dot that follows it with a glide. Every draw advances the glide;
// the pixels are written again only when the bar, the dot or its bitmap
// moved, or after invalidate (something else painted over the meter), and
// then only the stretches along its axis where the bar's edge or the dot
// moved, when the pane draws parts exactly as it draws the whole.
class Meter : public Widget {
public:
    static constexpr int Horizontal = 1;   // orientation bit 0
    static constexpr int ScaleFromTop = 4; // orientation bit 2
    static constexpr int MarkerLength = 6;

    void showValue(int raw) override;
    void draw(platform::Surface& pane) override;
    // The pane under the meter was painted over: the next draw writes it whole.
    void invalidate() override;

    int target() const { return target_; }
    double shownValue() const { return shownValue_; }
    double markerValue() const { return markerValue_; }
    int overFlag() const { return overFlag_; }
    int barPos() const { return barPos_; }
    int markerPos() const { return markerPos_; }
    int markerBitmap() const { return markerBitmap_; }

protected:
    // start: the reading the meter shows before the first one arrives.
    Meter(int controlId, int x, int y, int scaleEndA, int scaleEndB, int orientation, int barBitmap,
          int backgroundBitmap, int start);

    // Applies a reading already turned the way the scale reads it.
    void applyReading(int value);
    // Moves shownValue and markerValue towards target and picks the dot.
    virtual void advance() = 0;
    // One 5 % step of the glide from s towards t.
    static double glide(double s, double t) { return (1 - 0.05) * (s + 100) + 0.05 * (t + 100) - 100; }
    // Pixel position of value v along the axis.
    int positionOf(double v, int axisLength) const;

    int scaleEndA_;
    int scaleEndB_;
    int target_;
    double shownValue_;
    double markerValue_;
    int overFlag_ = 0;
    int orientation_;
    int barPos_ = 0;
    int markerPos_ = 0;
    int barBitmap_; // 0 for none
    int backgroundBitmap_;
    int markerBitmap_ = res::kMarkerNormal;
    int lastRaw_ = 0;
    // Forgets what the pane shows, so that the next draw writes the meter.
    void forgetDrawn() { drawnValid_ = false; }

private:
    // Where the lit bar ends along the axis (pane pixels) at this position.
    int barEdge(int barPos, platform::Size size) const;
    void addMarkerSpan(MeterSpans& spans, platform::Surface& pane, int markerPos, int markerBitmap) const;
    // Writes area (all of box, or a part across it) of the meter as it is now.
    void compose(platform::Surface& pane, const platform::Rect& box, const platform::Rect& area);

    // What the pane shows of the meter since its last write.
    struct Drawn {
        const platform::Surface* pane;
        int barPos;
        int markerPos;
        int markerBitmap;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn_{};
    bool drawnValid_ = false;
};

} // namespace tarvo
