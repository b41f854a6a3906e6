#pragma once
#include "platform/rect.h"
#include "widgets/value_labels.h"
#include "widgets/widget.h"

namespace tarvo {

// A rotary control with a caption above and a value label below. Engaged,
// every step or drag moves it one position and sends the new one; the
// position it had when engaged stays as a ghost pointer.
class Knob : public Widget {
public:
    Knob(int controlId, int x, int y, const char* caption, int maxPosition, int noFrame, ValueLabels labels,
         int labelHeight);

    bool takeFocus(FocusDirection direction) override;
    void loseFocus() override;
    void draw(platform::Surface& pane) override;
    int stepNext() override;
    int stepPrevious() override;
    int activate() override;
    void invalidate() override;
    // Positions outside 0..maxPosition (a value the link does not know)
    // are brought into range, so a step never jumps from them.
    void showValue(int position) override;
    platform::Rect bounds() const override;

    // Each returns 1 when the position changed (and was sent).
    int increase(int n);
    int decrease(int n);

    // A mouse move with the button held: steps of dragStepSize pixels from
    // lastX; when at least one step is due, the knob moves and lastX
    // becomes pointerX (a remainder is not carried over). 1 if it changed.
    int drag(int pointerX, int& lastX);
    int dragStepSize() const { return 100 / (maxPosition_ + 1) + 1; }

    int position() const { return position_; }
    int startPosition() const { return startPosition_; }
    int maxPosition() const { return maxPosition_; }
    // The value label of position p; "" when there is none.
    const char* labelOf(int p) const;

    // Pointer direction of position p in degrees (y grows downwards).
    double pointerAngle(int p) const;
    // Where the pointer of position p ends for a knob at (x, y).
    platform::Point pointerEnd(int p) const;

private:
    int moveTo(int newPosition);

    int position_ = 0;
    int maxPosition_;
    int startPosition_ = 0;
    int noFrame_;
    ValueLabels labels_;
    int labelHeight_;
    int frameDirty_ = 1;
};

} // namespace tarvo
