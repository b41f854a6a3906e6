/*
 * Computes where a message box's frame, text and buttons go, without drawing anything. The text is
 * placed first because a tall one lowers the frame's bottom edge, from which the button row is
 * then measured.
 */
#include "panel/message_box_layout.h"

namespace tarvo {

namespace {
constexpr int kTextArea = 65;
}

MessageBoxLayout layoutMessageBox(int kind, std::optional<int> textHeight) {
    MessageBoxLayout layout;
    layout.frame = {20, 20, 300, 160};
    layout.textBox = {23, 45, 297, 115};
    if (textHeight) {
        const int h = *textHeight;
        // A height of 25 moves the top from 45 to 65 and ends at 90; a height of 105 keeps the top
        // and lowers the frame from 160 to 200.
        if (h < kTextArea) {
            layout.textBox.top += (kTextArea - h) / 2;
        } else {
            layout.frame.bottom += h - kTextArea;
        }
        layout.textBox.bottom = layout.textBox.top + h;
    }
    const int mid = (layout.frame.left + layout.frame.right) / 2;
    const int y = layout.frame.bottom - 40;
    switch (kind) {
    case kMessageOk: layout.buttons = {{kAnswerOk, "OK", mid - 35, y}}; break;
    case kMessageOkCancel:
        layout.buttons = {{kAnswerOk, "OK", mid - 80, y}, {kAnswerCancel, "Cancel", mid + 10, y}};
        break;
    case kMessageYesNo: layout.buttons = {{kAnswerYes, "Yes", mid - 80, y}, {kAnswerNo, "No", mid + 10, y}}; break;
    case kMessageProceedCancel:
        layout.buttons = {{kAnswerOk, "Proceed", mid - 80, y}, {kAnswerCancel, "Cancel", mid + 10, y}};
        break;
    // Kinds without a case get no buttons.
    default: break;
    }
    return layout;
}

} // namespace tarvo
