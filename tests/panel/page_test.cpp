/*
 * Checks a Page on its own, without a panel: how it stores widgets, finds the one under a point
 * and moves the focus. The page keeps the index of a current widget, and the focus calls move that
 * index and switch the widget states between Normal and Focused. Pages can be linked to a next and
 * a previous page, and a move past the end then continues in the linked one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "panel/page.h"
#include "tables/control_ids.h"
#include "widgets/widget.h"

namespace tarvo {
namespace {

// A plain widget with a size, selectable or not.
class Box final : public Widget {
public:
    // The size matters to the hit test: a box at (0, 0) covers (5, 5), and one at (100, 100)
    // covers (105, 105).
    Box(int id, int x, int y, bool selectable) : Widget(id, x, y, nullptr, selectable) {
        width_ = 20;
        height_ = 10;
    }
};

std::unique_ptr<Widget> box(int id, int x = 0, int y = 0, bool selectable = true) {
    return std::make_unique<Box>(id, x, y, selectable);
}

TEST(Page, InsertionBeforeTheCurrentWidgetKeepsItCurrent) {
    Page page(page_id::Input, nullptr);
    page.add(box(1));
    page.add(box(2));
    page.add(box(3));
    page.setCurrent(1);
    // The return value is the number of widgets after the call. Inserting at index 0 shifts the
    // current widget from 1 to 2, and the index follows it.
    EXPECT_EQ(page.add(box(9), 0), 4);
    EXPECT_EQ(page.current(), 2);
    EXPECT_EQ(page.currentWidget()->controlId(), 2);
    EXPECT_EQ(page.widgetAt(0)->controlId(), 9);
    EXPECT_EQ(page.widgetAt(0)->page(), &page);
    page.add(box(8), 3); // behind the current one
    EXPECT_EQ(page.current(), 2);
    page.setCurrent(7); // out of range: ignored
    EXPECT_EQ(page.current(), 2);
}

TEST(Page, HoldsAtMostFiftyWidgets) {
    Page page(0, nullptr);
    for (int i = 0; i < Page::kMaxWidgets; ++i) page.add(box(i));
    // A full page drops the widget, and the returned count stays at 50.
    EXPECT_EQ(page.add(box(99)), Page::kMaxWidgets);
    EXPECT_EQ(page.find(99), nullptr);
}

TEST(Page, HitTestStopsAtTheFirstWidgetUnderThePoint) {
    Page page(0, nullptr);
    page.add(box(1, 0, 0, false)); // disabled, covers (5, 5)
    page.add(box(2, 0, 0, true));  // also covers it
    page.add(box(3, 100, 100, true));
    // The disabled box hides the selectable one behind it, so a touch there reaches neither.
    EXPECT_EQ(page.hitTest(5, 5), nullptr);
    EXPECT_EQ(page.hitTest(105, 105)->controlId(), 3);
    EXPECT_EQ(page.hitTest(200, 200), nullptr);
}

TEST(Page, FocusFirstAndLastSkipDisabledWidgets) {
    Page page(0, nullptr);
    page.add(box(1, 0, 0, false));
    page.add(box(2));
    page.add(box(3));
    page.add(box(4, 0, 0, false));
    EXPECT_TRUE(page.focusFirst());
    EXPECT_EQ(page.currentWidget()->controlId(), 2);
    EXPECT_EQ(page.currentWidget()->state(), WidgetState::Focused);
    EXPECT_TRUE(page.focusLast());
    EXPECT_EQ(page.currentWidget()->controlId(), 3);
    // Moving the focus also resets the widget that had it.
    EXPECT_EQ(page.widgetAt(1)->state(), WidgetState::Normal);
}

TEST(Page, FocusWithNothingSelectable) {
    Page page(0, nullptr);
    page.add(box(1, 0, 0, false));
    page.add(box(2, 0, 0, false));
    EXPECT_FALSE(page.focusFirst());
    // A search that finds nothing still leaves the index where it ended: 1 after going forwards, 0
    // after going backwards.
    EXPECT_EQ(page.current(), 1);
    EXPECT_FALSE(page.focusLast());
    EXPECT_EQ(page.current(), 0);
    page.focusNext(); // no linked page: stays put
    EXPECT_EQ(page.current(), 1);
    EXPECT_EQ(page.activate(), 0);
}

TEST(Page, FocusWrapsWithinAnUnlinkedPage) {
    Page page(0, nullptr);
    page.add(box(1));
    page.add(box(2, 0, 0, false));
    page.add(box(3));
    page.focusFirst();
    // Passes over the disabled box 2. The next step runs off the end and starts again at box 1.
    page.focusNext();
    EXPECT_EQ(page.currentWidget()->controlId(), 3);
    page.focusNext();
    EXPECT_EQ(page.currentWidget()->controlId(), 1);
    page.focusPrev();
    EXPECT_EQ(page.currentWidget()->controlId(), 3);
    EXPECT_TRUE(page.focusControl(2)); // a disabled widget can still be made current
    EXPECT_EQ(page.current(), 1);
    EXPECT_FALSE(page.focusControl(77));
}

TEST(Page, FocusMovesIntoTheLinkedPageAndBack) {
    Page a(0, nullptr);
    Page b(page_id::Input, nullptr);
    a.add(box(1));
    b.add(box(2));
    b.add(box(3));
    // Each page is the other's neighbour in both directions, so leaving either end of one leads
    // into the other.
    a.setNext(&b);
    a.setPrev(&b);
    b.setNext(&a);
    b.setPrev(&a);
    a.focusFirst();
    a.focusNext(); // past the last widget of a: b's first takes the focus
    EXPECT_EQ(a.widgetAt(0)->state(), WidgetState::Normal);
    EXPECT_EQ(b.currentWidget()->controlId(), 2);
    EXPECT_EQ(b.currentWidget()->state(), WidgetState::Focused);
}

TEST(Page, LinkedPagesWithoutSelectableWidgetsDoNotLoop) {
    Page a(0, nullptr);
    Page b(page_id::Input, nullptr);
    a.add(box(1, 0, 0, false));
    b.add(box(2, 0, 0, false));
    // The links form a ring with nothing to focus, so a search that just followed them would never
    // end.
    a.setNext(&b);
    b.setNext(&a);
    a.setPrev(&b);
    b.setPrev(&a);
    a.focusNext(); // returns: the busy mark stops the recursion
    a.focusPrev();
    EXPECT_EQ(a.current(), 0);
    EXPECT_EQ(b.current(), 0);
    EXPECT_EQ(a.widgetAt(0)->state(), WidgetState::Normal);
    EXPECT_EQ(b.widgetAt(0)->state(), WidgetState::Normal);
}

} // namespace
} // namespace tarvo
