#pragma once
#include "widgets/widget.h"

namespace tarvo {

// The headphone volume slider of the base strip: a track with a handle.
class VolumeControl : public Widget {
public:
    VolumeControl(int controlId, int x, int y, int minPosition, int maxPosition, int flags = 5);

    void draw(platform::Surface& pane) override;
    int stepNext() override;
    int stepPrevious() override;
    int activate() override;
    // Values outside minPosition..maxPosition are ignored.
    void showValue(int position) override;
    // Only the handle answers the mouse.
    platform::Rect bounds() const override;

    // Each returns 1 when the value changed (and was sent).
    int increase(int n);
    int decrease(int n);
    // dx: the pointer's x minus the control's x.
    int dragTo(int dx);

    int position() const { return position_; }
    int thumbOffset() const { return thumbOffset_; }
    int thumbWidth() const { return thumbWidth_; }

private:
    int moveTo(int value);

    int position_;
    int minPosition_;
    int maxPosition_;
    int flags_;
    int thumbWidth_ = 0;
    int thumbOffset_ = 0;
};

} // namespace tarvo
