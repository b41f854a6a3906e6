#pragma once
#include <optional>
#include <vector>

namespace tarvo {

// Kinds of the panel message box.
enum MessageBoxKind : int {
    kMessageOk = 0,
    kMessageOkCancel = 1,
    kMessageYesNo = 4,
    kMessageNameEntry = 500,
    kMessageProceedCancel = 501,
    kMessageWait = 502,
};

// Result ids of the box's buttons.
enum MessageBoxAnswer : int {
    kAnswerOk = 1,
    kAnswerCancel = 2,
    kAnswerYes = 6,
    kAnswerNo = 7,
};

// The control id of the name field of a kMessageNameEntry box. The box is
// built in code: the id is no record of the control table.
inline constexpr int kNameEntryFieldId = 707;

struct BoxEdges {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0; // exclusive
};

struct MessageBoxButtonPlace {
    int controlId = 0;
    const char* caption = "";
    int x = 0;
    int y = 0;
};

struct MessageBoxLayout {
    BoxEdges frame;
    BoxEdges textBox;
    std::vector<MessageBoxButtonPlace> buttons;
};

// Where the parts of a box go. textHeight is the height of the message,
// word-wrapped and centred within the text box width (274 pixels); none
// when there is no text. A short text is centred in the 65-pixel text area;
// a taller one makes the frame grow downwards.
MessageBoxLayout layoutMessageBox(int kind, std::optional<int> textHeight);

// Width available to the message text.
inline constexpr int kMessageTextWidth = 297 - 23;

} // namespace tarvo
