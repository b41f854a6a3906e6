/*
 * Exercises a selector: a framed list of rows with one ticked choice and, while focused, one
 * highlighted row. Steps move the highlight alone, and activate engages the selector and applies
 * the highlighted row, with the next activate releasing it. A changed choice goes to the page's
 * host with setValue, unless a change handler was given, which then decides and does the sending
 * itself. The fake panel records what was sent and supplies the message box answers.
 */
#include "widgets/selector.h"

#include <gtest/gtest.h>

#include <array>

#include "widgets/panel_palette.h"
#include "tables/bs412_handler.h"
#include "widgets/support/fake_panel.h"
#include "widgets/support/raster_surface.h"
#include "tables/control_ids.h"

namespace tarvo {
namespace {

using test::FakePanel;
using test::RasterSurface;

constexpr std::array<const char*, 3> kThree{"Low", "Mid", "High"};

// Counts the highlighted rows, so that a test notices an old highlight left behind by a step.
int highlightedRows(const Selector& s) {
    int n = 0;
    for (int i = 0; i < s.rowCount(); ++i)
        if (s.row(i).state() == WidgetState::Focused) ++n;
    return n;
}

TEST(Selector, RowsAndHeightFromTheLabels) {
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, nullptr);
    EXPECT_EQ(s.rowCount(), 3);
    // The figures fit rows of 14 pixels: 3 x 14 + 6 = 48 for the height and 60 + 2 x 14 = 88 for
    // the last row.
    EXPECT_EQ(s.height(), 48);
    EXPECT_EQ(s.selectedIndex(), 0);
    EXPECT_NE(s.row(0).ticked(), 0);
    EXPECT_EQ(s.row(2).y(), 88);
}

TEST(Selector, EnteredBackwardHighlightsTheLastRowAndLeavesAtTheEnd) {
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, nullptr);
    EXPECT_TRUE(s.takeFocus(FocusDirection::Backward));
    EXPECT_EQ(s.focusedRow(), 2);
    EXPECT_EQ(s.row(2).state(), WidgetState::Focused);
    // A step returns 0 when there is no row left in that direction. The highlight goes too, so the
    // focus can pass to another widget.
    EXPECT_EQ(s.stepNext(), 0);
    EXPECT_EQ(highlightedRows(s), 0);

    s.loseFocus();
    s.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(s.focusedRow(), 0);
    // From row 0 two steps reach row 2 and return 1 each time. Stepping back must move the
    // highlight to row 1 and not add a second one.
    EXPECT_EQ(s.stepNext(), 1);
    EXPECT_EQ(s.stepNext(), 1);
    EXPECT_EQ(s.focusedRow(), 2);
    EXPECT_EQ(s.stepPrevious(), 1);
    EXPECT_EQ(s.row(1).state(), WidgetState::Focused);
    EXPECT_EQ(highlightedRows(s), 1);
}

TEST(Selector, EnterAppliesTheHighlightedRowAndSendsIt) {
    FakePanel panel;
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, nullptr);
    s.setPage(&panel);
    s.takeFocus(FocusDirection::Forward);
    s.stepNext();
    s.stepNext();
    // Engages the selector, moves the tick from row 0 to row 2 and sends the new index. The return
    // value tells the new state, 1 for engaged and 0 for released.
    EXPECT_EQ(s.activate(), 1);
    EXPECT_EQ(s.selectedIndex(), 2);
    EXPECT_EQ(s.row(0).ticked(), 0);
    EXPECT_EQ(panel.sentValues, (std::vector<std::pair<int, int>>{{control_id::LowBandRtpSpeed, 2}}));
    // Applying the ticked row again sends nothing; the toggle still happens.
    EXPECT_EQ(s.activate(), 0);
    EXPECT_EQ(panel.sentValues.size(), 1u);
}

TEST(Selector, ShowValueOutsideTheRowsIsIgnored) {
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, nullptr);
    s.showValue(1);
    EXPECT_EQ(s.selectedIndex(), 1);
    // With three rows, 3 is the first index past the end. Rejected values leave the tick where it
    // was.
    s.showValue(3);
    s.showValue(-1);
    s.showValue(32768);
    EXPECT_EQ(s.selectedIndex(), 1);
}

TEST(Selector, WithoutLabelsItOnlyToggles) {
    FakePanel panel;
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, {}, 0, nullptr);
    s.setPage(&panel);
    // An empty list still takes the focus. Steps have nowhere to go and return 0, and activate
    // engages without a value to send.
    EXPECT_TRUE(s.takeFocus(FocusDirection::Forward));
    EXPECT_EQ(s.stepNext(), 0);
    EXPECT_EQ(s.stepPrevious(), 0);
    EXPECT_EQ(s.activate(), 1);
    EXPECT_TRUE(panel.sentValues.empty());
    EXPECT_EQ(s.helpText(), nullptr);
}

TEST(Selector, ChangeHandlerPicksTheFirstChoiceAndMayRefuse) {
    FakePanel panel;
    std::vector<std::pair<int, int>> calls;
    int answer = 2;
    // The handler captures answer by reference, so changing the variable below changes its next
    // reply. It is first asked with (-1, -1) for the starting choice, and its 2 becomes the
    // selected index.
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, [&](int n, int c) {
        calls.emplace_back(n, c);
        return answer;
    });
    s.setPage(&panel);
    EXPECT_EQ(s.selectedIndex(), 2);
    answer = 0;
    s.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(s.activate(), 1);
    // The handler was asked to go from 2 to 0 and did not confirm a change, so the tick stays on
    // row 2. The selector is engaged all the same.
    EXPECT_EQ(s.selectedIndex(), 2);
    EXPECT_EQ(s.state(), WidgetState::Engaged);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{-1, -1}, {0, 2}}));
    EXPECT_TRUE(panel.sentValues.empty()); // the handler sends, not the selector
}

constexpr std::array<const char*, 2> kOnOff{"ON", "OFF"};

// Selector 433's handler from the action table, bound to a panel as the
// page builder binds it.
SelectorChangeHandler bs412HandlerOn(FakePanel& panel) {
    ActionHandler handler = makeBs412ChangeHandler(
        [&panel](const char* title, const char* text) {
            // messageBox takes a modifiable string reference, so the constant text needs a copy.
            // An answer of 6 counts as Yes, everything else as No.
            std::string message = text;
            return panel.messageBox(message, title, 4, 0) == 6;
        },
        [&panel](int32_t id, int32_t position) { return panel.setValue(id, position); });
    // Turns the selector's two numbers into an ActionCall. The handler is copied into the lambda,
    // but it refers to the panel by reference, so the panel must outlive the selector.
    return [handler](int newChoice, int currentChoice) {
        ActionCall call;
        call.controlId = control_id::Bs412OnOff;
        call.newChoice = newChoice;
        call.currentChoice = currentChoice;
        return handler(call);
    };
}

TEST(Selector, PowerLimiterAnsweredNoKeepsOff) {
    FakePanel panel;
    Selector s(control_id::Bs412OnOff, 20, 60, "BS-412", 60, ValueLabels(kOnOff), 0, bs412HandlerOn(panel));
    s.setPage(&panel);
    EXPECT_EQ(s.selectedIndex(), 0); // the handler's first answer
    // The start choice is already 0, "ON". Without this the test would not be switching on from
    // OFF.
    s.showValue(1);                  // the unit reports OFF

    // 7 is the No answer. The question must appear once, the tick must stay on OFF and nothing may
    // be sent.
    panel.answers = {7};
    s.takeFocus(FocusDirection::Forward); // row 0, "ON"
    s.activate();
    EXPECT_EQ(s.selectedIndex(), 1);
    EXPECT_NE(s.row(1).ticked(), 0);
    ASSERT_EQ(panel.boxes.size(), 1u);
    EXPECT_EQ(panel.boxes[0].kind, 4);
    EXPECT_EQ(panel.boxes[0].title, "Tarvo");
    EXPECT_EQ(panel.boxes[0].text, kBs412Warning);
    EXPECT_TRUE(panel.sentValues.empty());

    panel.answers = {6};
    // The refusal left the selector engaged, so one activate is needed to release it before
    // another can ask again.
    s.activate(); // release
    s.activate(); // apply "ON" again, answered Yes
    EXPECT_EQ(s.selectedIndex(), 0);
    EXPECT_EQ(panel.sentValues, (std::vector<std::pair<int, int>>{{control_id::Bs412OnOff, 0}}));

    // Switching off asks nothing.
    s.activate();
    // The focus is still on row 0 and the selector was just released, so one step reaches "OFF".
    // The box count stays at 2, the No and the Yes from before.
    s.stepNext();
    s.activate();
    EXPECT_EQ(s.selectedIndex(), 1);
    EXPECT_EQ(panel.boxes.size(), 2u);
    EXPECT_EQ(panel.sentValues.back(), std::make_pair(control_id::Bs412OnOff, 1));
}

TEST(Selector, HelpTextIsThatOfTheFocusedRow) {
    // Selector 1670 has a help text per choice after its own.
    Selector s(control_id::WidebandRtpSpeed, 20, 60, "RTP", 80, ValueLabels(kThree), 0, nullptr);
    s.takeFocus(FocusDirection::Forward);
    EXPECT_STREQ(s.helpText(), "Holds gain at current value when audio pauses");
    // The step moves the highlight without applying it, yet the help text changes. It follows the
    // highlighted row, not the ticked one.
    s.stepNext();
    ASSERT_NE(s.helpText(), nullptr);
    EXPECT_STREQ(s.helpText(), "After pause- moves band gain toward selected RTP value at slow speed");
}

TEST(Selector, DrawingFrameRowsAndColours) {
    RasterSurface pane;
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, nullptr);
    s.draw(pane);
    EXPECT_EQ(pane.pixel(20, 60), PanelPalette::Silver);     // frame outline
    EXPECT_EQ(pane.pixel(50, 62), PanelPalette::PanelBlue);  // inside
    EXPECT_EQ(pane.pixel(19, 59), RasterSurface::Unpainted); // nothing outside the copy
    EXPECT_EQ(pane.findText("Mode")->rect, (platform::Rect{20, 43, 220, 57}));
    EXPECT_EQ(pane.pixel(29, 69), PanelPalette::Silver); // tick of row 0
    EXPECT_NE(pane.findText("High"), nullptr);
    s.takeFocus(FocusDirection::Forward);
    // The surface still logs the texts of the first draw. findText searches from the newest back,
    // so the colours checked below are those of this draw.
    s.draw(pane);
    EXPECT_EQ(pane.pixel(20, 60), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.findText("Low")->colour, PanelPalette::PaleCyan);
    EXPECT_EQ(pane.findText("Mid")->colour, PanelPalette::Silver);

    // The same selector with 1 as the argument before the handler draws its frame in the panel's
    // own colour. It sits at x = 120 to stay clear of the first one.
    Selector quiet(control_id::LowBandRtpSpeed, 120, 60, "Mode", 80, ValueLabels(kThree), 1, nullptr);
    quiet.draw(pane);
    EXPECT_EQ(pane.pixel(120, 60), PanelPalette::PanelBlue);
}

TEST(Selector, DisablingReachesEveryRow) {
    Selector s(control_id::LowBandRtpSpeed, 20, 60, "Mode", 80, ValueLabels(kThree), 0, nullptr);
    s.setEnabled(false);
    // The rows are widgets with an enabled state of their own, so the selector has to pass the
    // change on to each.
    for (int i = 0; i < s.rowCount(); ++i) EXPECT_FALSE(s.row(i).isEnabled());
    EXPECT_FALSE(s.takeFocus(FocusDirection::Forward));
}

} // namespace
} // namespace tarvo
