#pragma once
#include "widgets/widget.h"

namespace tarvo {

// A two-state box with a caption. Activating it flips the tick and sends
// it to the unit; it is also the row of a Selector.
class CheckBox : public Widget {
public:
    CheckBox(int controlId, int x, int y, int width, const char* caption, int boxed);

    void draw(platform::Surface& pane) override;
    int activate() override;
    void showValue(int position) override;

    int ticked() const { return ticked_; }
    void setTicked(int ticked);

private:
    int boxed_;
    int ticked_ = 0;
};

} // namespace tarvo
