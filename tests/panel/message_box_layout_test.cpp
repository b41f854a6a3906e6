/*
 * Checks the geometry and the buttons that layoutMessageBox computes from a box kind and a text
 * height, with no panel involved. The text area is 65 high and starts at 45. Shorter text is
 * centred in it, while taller text pushes the lower frame edge and the buttons down by the excess.
 */
#include "panel/message_box_layout.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(MessageBoxLayout, ShortTextIsCentredInTheTextArea) {
    const MessageBoxLayout layout = layoutMessageBox(kMessageOk, 30);
    // Half of the unused height, rounded down: (65 - 30) / 2 = 17.
    EXPECT_EQ(layout.textBox.top, 45 + 17);
    EXPECT_EQ(layout.textBox.bottom, 45 + 17 + 30);
    EXPECT_EQ(layout.textBox.left, 23);
    EXPECT_EQ(layout.textBox.right, 297);
    EXPECT_EQ(layout.frame.bottom, 160);
    ASSERT_EQ(layout.buttons.size(), 1u);
    EXPECT_EQ(layout.buttons[0].y, 120);
    EXPECT_EQ(layout.buttons[0].x, 160 - 35);
}

TEST(MessageBoxLayout, TallTextGrowsTheFrame) {
    const MessageBoxLayout layout = layoutMessageBox(kMessageYesNo, 100);
    EXPECT_EQ(layout.textBox.top, 45);
    EXPECT_EQ(layout.textBox.bottom, 145);
    // The text is 35 higher than the area, so the frame edge moves from 160 to 195 and the buttons
    // from 120 to 155.
    EXPECT_EQ(layout.frame.bottom, 195);
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].y, 155);
    EXPECT_EQ(layout.buttons[1].y, 155);
}

TEST(MessageBoxLayout, ExactlyFullTextAreaKeepsTheFrame) {
    const MessageBoxLayout layout = layoutMessageBox(kMessageOk, 65);
    EXPECT_EQ(layout.textBox.top, 45);
    EXPECT_EQ(layout.frame.bottom, 160);
}

TEST(MessageBoxLayout, ButtonsByKind) {
    struct Expect {
        int kind;
        std::vector<std::pair<int, int>> idAndX;
    };
    const Expect cases[] = {
        {kMessageOk, {{1, 125}}},
        {kMessageOkCancel, {{1, 80}, {2, 170}}},
        {kMessageYesNo, {{6, 80}, {7, 170}}},
        {kMessageProceedCancel, {{1, 80}, {2, 170}}},
        {kMessageNameEntry, {}},
        {kMessageWait, {}},
        {77, {}},
    };
    for (const Expect& e : cases) {
        // The buttons follow from the kind alone, so no text height is given. An unknown kind such
        // as 77 yields none.
        const MessageBoxLayout layout = layoutMessageBox(e.kind, std::nullopt);
        ASSERT_EQ(layout.buttons.size(), e.idAndX.size()) << e.kind;
        for (size_t i = 0; i < e.idAndX.size(); ++i) {
            EXPECT_EQ(layout.buttons[i].controlId, e.idAndX[i].first) << e.kind;
            EXPECT_EQ(layout.buttons[i].x, e.idAndX[i].second) << e.kind;
        }
    }
    EXPECT_STREQ(layoutMessageBox(kMessageProceedCancel, 10).buttons[0].caption, "Proceed");
}

} // namespace
} // namespace tarvo
