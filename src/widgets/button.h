#pragma once
#include "widgets/widget.h"
#include "widgets/widget_handlers.h"

namespace tarvo {

// A push button: drawn by code (style 0), from two bitmaps (style 1), or a
// fixed bitmap that never takes the focus (style 2). Its action runs on
// every activation, engaging and releasing alike.
class Button : public Widget {
public:
    enum Style : int { Drawn = 0, Bitmap = 1, FixedBitmap = 2 };

    // Style 0: arg1, arg2 are the width and height; styles 1 and 2: the
    // normal and the active bitmap.
    Button(int controlId, const char* caption, int x, int y, int arg1, int arg2, ButtonAction action, int style);

    void draw(platform::Surface& pane) override;
    int activate() override;

    int buttonStyle() const { return buttonStyle_; }
    // The bitmap drawn in the current state (styles 1 and 2).
    int currentBitmap() const;

private:
    void drawFace(platform::Surface& pane);

    int buttonStyle_;
    int normalBitmap_ = 0;
    int activeBitmap_ = 0;
    ButtonAction action_;
};

} // namespace tarvo
