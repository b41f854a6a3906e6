#pragma once
#include "widgets/widget.h"

namespace tarvo {

// A bitmap button that opens the page with its own control id.
class MenuButton : public Widget {
public:
    MenuButton(int controlId, int x, int y, int normalBitmap, int pressedBitmap, int focusedBitmap);

    bool takeFocus(FocusDirection direction) override;
    void loseFocus() override;
    void draw(platform::Surface& pane) override;
    int activate() override;

    // The bitmap the button shows now (0 when it has none).
    int currentBitmap() const;

private:
    int normalBitmap_;
    int pressedBitmap_;
    int focusedBitmap_;
};

} // namespace tarvo
