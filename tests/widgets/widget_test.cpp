/*
 * Checks a plain Widget without a surface or page: focus and engagement, caption storage, the
 * dirty flag and help text. The last constructor argument decides both whether the widget starts
 * enabled and whether it has help text; setEnabled later changes only the former. A widget takes
 * focus first, and activate then switches it between Focused and Engaged.
 */
#include "tables/control_ids.h"
#include "widgets/widget.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo {
namespace {

TEST(Widget, ActivateTogglesBetweenFocusedAndEngaged) {
    Widget w(1000, 0, 0, nullptr, true);
    ASSERT_TRUE(w.takeFocus(FocusDirection::Forward));
    EXPECT_EQ(w.state(), WidgetState::Focused);
    EXPECT_EQ(w.activate(), 1);
    EXPECT_EQ(w.state(), WidgetState::Engaged);
    EXPECT_EQ(w.activate(), 0);
    EXPECT_EQ(w.state(), WidgetState::Focused);
}

TEST(Widget, DisabledWidgetRefusesFocusAndKeepsItsState) {
    Widget w(1000, 0, 0, nullptr, false);
    EXPECT_FALSE(w.takeFocus(FocusDirection::Forward));
    EXPECT_EQ(w.state(), WidgetState::Normal);

    Widget focused(1000, 0, 0, nullptr, true);
    focused.takeFocus(FocusDirection::Forward);
    focused.setEnabled(false);
    // Losing focus has no effect while the widget is disabled, so it stays Focused.
    focused.loseFocus();
    EXPECT_EQ(focused.state(), WidgetState::Focused);
}

TEST(Widget, SetTextCopiesKeepsAShorterTextInPlaceAndMarksDirty) {
    std::string caption = "Attack Time";
    Widget w(0, 0, 0, caption.c_str(), false);
    // Changing the source string afterwards shows that the widget holds its own copy.
    caption[0] = 'X';
    EXPECT_STREQ(w.text(), "Attack Time");

    struct Clean : Widget {
        using Widget::Widget;
        void clean() { clearDirty(); }
    } c(0, 0, 0, "A longer caption text", false);
    c.clean();
    const char* before = c.text();
    c.setText("short");
    // An equal pointer means the shorter text overwrote the old one in the same buffer.
    EXPECT_EQ(c.text(), before);
    EXPECT_STREQ(c.text(), "short");
    EXPECT_TRUE(c.isDirty());

    c.clean();
    c.setText("a caption that is very much longer than the first one was");
    EXPECT_STREQ(c.text(), "a caption that is very much longer than the first one was");
    EXPECT_TRUE(c.isDirty());

    c.clean();
    // Null is ignored: the caption stays and the widget is not marked dirty.
    c.setText(nullptr);
    EXPECT_STREQ(c.text(), "a caption that is very much longer than the first one was");
    EXPECT_FALSE(c.isDirty());
}

TEST(Widget, HelpTextOnlyForWidgetsCreatedSelectable) {
    Widget selectable(control_id::WidebandRtpSpeed, 0, 0, nullptr, true);
    ASSERT_NE(selectable.helpText(), nullptr);
    EXPECT_STREQ(selectable.helpText(), "Return to Platform- what the Wide Band does when there is no audio");

    Widget decoration(control_id::WidebandRtpSpeed, 0, 0, nullptr, false);
    EXPECT_EQ(decoration.helpText(), nullptr);
    decoration.setEnabled(true);
    EXPECT_EQ(decoration.helpText(), nullptr);
    EXPECT_TRUE(decoration.takeFocus(FocusDirection::Forward));
}

TEST(Widget, NoCaptionMeansNullTextAndBoundsFollowTheSize) {
    Widget w(0, 10, 20, nullptr, false);
    EXPECT_EQ(w.text(), nullptr);
    EXPECT_EQ(w.kind(), WidgetType::None);
    // A plain widget starts with no size, so right equals left and bottom equals top.
    EXPECT_EQ(w.bounds(), (platform::Rect{10, 20, 10, 20}));
    EXPECT_TRUE(w.shown());
    EXPECT_TRUE(w.isDirty());
}

} // namespace
} // namespace tarvo
