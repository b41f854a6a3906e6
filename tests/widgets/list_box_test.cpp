/*
 * Checks a scrolling list box: which rows are visible, which item is selected, and where the
 * scroll bar's handle lies. Selection and scrolling are separate state: steps and select() scroll
 * as far as needed to keep the selected row in view, while paging and dragging move the top row
 * and leave the selection alone. Steps need an engaged list, and a press on an item engages it.
 * The geometry figures come from a box at (20, 40), 150 wide and by default 145 high.
 */
#include "tables/control_ids.h"
#include "widgets/list_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "widgets/panel_palette.h"
#include "widgets/support/raster_surface.h"

namespace tarvo {
namespace {

using test::RasterSurface;

// Items are named by their index, so a text found later tells which item it came from. At the
// default height 11 rows fit.
std::unique_ptr<ListBox> listOf(int count, int height = 145) {
    auto list = std::make_unique<ListBox>(control_id::PresetList, 20, 40, 150, height);
    for (int i = 0; i < count; ++i) list->addItem(("Preset " + std::to_string(i)).c_str());
    return list;
}

void engage(ListBox& list) {
    list.takeFocus(FocusDirection::Forward);
    list.activate();
}

TEST(ListBox, GeometryOfALongListInA145PixelBox) {
    auto listOwned = listOf(20);
    ListBox& list = *listOwned;
    EXPECT_EQ(list.rowsPerPage(), 10);
    EXPECT_EQ(list.lastItem(), 10); // 11 rows shown
    // The bar has 143 pixels, so each of 20 items gets 143 / 20 = 7. With 11 rows shown 9 are
    // hidden, and the handle is 143 - 9 * 7 = 80 high. At top row 9 it starts at 1 + 9 * 7 = 64
    // and ends with the bar.
    EXPECT_EQ(list.thumbUnit(), 7);
    EXPECT_EQ(list.thumbHeight(), 80);
    EXPECT_EQ(list.thumbTop(), 1);
    list.setTopItem(9);
    EXPECT_EQ(list.topItem(), 9);
    EXPECT_EQ(list.lastItem(), 19);
    EXPECT_EQ(list.thumbTop(), 64);
    EXPECT_EQ(list.thumbHeight(), 80);
}

TEST(ListBox, ShortListHandleFillsTheBar) {
    auto listOwned = listOf(5);
    ListBox& list = *listOwned;
    EXPECT_EQ(list.lastItem(), 4);
    EXPECT_EQ(list.thumbHeight(), 143);
    EXPECT_EQ(list.thumbTop(), 1);
    ListBox empty(control_id::PresetList, 20, 40, 150, 145);
    EXPECT_EQ(empty.selectedIndex(), -1);
    EXPECT_EQ(empty.selectedText(), nullptr);
    EXPECT_EQ(empty.thumbHeight(), 143);
    EXPECT_EQ(empty.thumbTop(), 1);
}

TEST(ListBox, ManyItemsInAShortBoxKeepAUnitOfAtLeastOnePixel) {
    auto listOwned = listOf(83, 60);
    ListBox& list = *listOwned;
    // The bar is shorter than 83 pixels, so the division would give 0. A unit of 0 would break the
    // division that turns a drag into a row.
    EXPECT_EQ(list.thumbUnit(), 1);
    // The handle stays a few pixels high and inside the bar.
    EXPECT_GE(list.thumbHeight(), 4);
    EXPECT_LE(list.thumbTop() + list.thumbHeight(), 59);
    list.setTopItem(79);
    EXPECT_LE(list.thumbTop() + list.thumbHeight(), 59);
    list.setTopItem(0);
    engage(list);
    // 9999 is a marker that shows whether press() wrote an anchor, which it does for a press on
    // the handle.
    int anchor = 9999;
    list.press(20 + 150 + 5, 40 + list.thumbTop() + 1, anchor);
    EXPECT_NE(anchor, 9999);
    EXPECT_EQ(list.drag(20 + 150 + 5, 40 + 30 - anchor), 1);
    EXPECT_GT(list.topItem(), 0);
}

TEST(ListBox, StepsMoveTheSelectionAndScroll) {
    auto listOwned = listOf(20);
    ListBox& list = *listOwned;
    EXPECT_EQ(list.stepNext(), 0); // not engaged
    engage(list);
    EXPECT_EQ(list.stepNext(), 1); // at the first item: used, nothing moves
    EXPECT_EQ(list.selectedIndex(), 0);
    // stepPrevious() moves down the list and stepNext() up. Rows 0 to 10 are visible at first, so
    // the eleventh step, to item 11, scrolls by one row.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(list.stepPrevious(), 1);
    EXPECT_EQ(list.selectedIndex(), 11);
    EXPECT_EQ(list.topItem(), 1);
    EXPECT_EQ(list.lastItem(), 11);
    list.select(19);
    EXPECT_EQ(list.stepPrevious(), 1);
    EXPECT_EQ(list.selectedIndex(), 19);
    list.select(9);
    EXPECT_EQ(list.topItem(), 9);
    EXPECT_EQ(list.stepNext(), 1);
    EXPECT_EQ(list.selectedIndex(), 8);
    EXPECT_EQ(list.topItem(), 8);
}

TEST(ListBox, SelectScrollsTheRowIntoView) {
    auto listOwned = listOf(20);
    ListBox& list = *listOwned;
    list.select(15);
    EXPECT_EQ(list.selectedIndex(), 15);
    // An item out of view goes to the top row as far as the list allows: 20 items with 11 rows
    // stop at top row 9, so selecting 15 gives 9 and not 15.
    EXPECT_EQ(list.topItem(), 9);
    EXPECT_EQ(list.lastItem(), 19);
    list.select(2);
    EXPECT_EQ(list.topItem(), 2);
    EXPECT_EQ(list.lastItem(), 12);
    list.select(5); // visible: no scrolling
    EXPECT_EQ(list.topItem(), 2);
    list.select(-1);
    EXPECT_EQ(list.selectedIndex(), 5);
    list.select(500);
    EXPECT_EQ(list.selectedIndex(), 19);
    EXPECT_STREQ(list.selectedText(), "Preset 19");
}

TEST(ListBox, RemovingTheSelectedLastItemSelectsTheNewLast) {
    auto listOwned = listOf(20);
    ListBox& list = *listOwned;
    list.select(19);
    list.removeItem(19);
    EXPECT_EQ(list.itemCount(), 19);
    // Both the selection and the top row have to move back: with 19 items the last top row is 19 -
    // 11 = 8, and index 19 is gone.
    EXPECT_EQ(list.selectedIndex(), 18);
    EXPECT_EQ(list.lastItem(), 18);
    EXPECT_EQ(list.topItem(), 8);
    EXPECT_STREQ(list.selectedText(), "Preset 18");

    auto fewOwned = listOf(3);
    ListBox& few = *fewOwned;
    few.select(2);
    few.removeItem(2);
    EXPECT_EQ(few.selectedIndex(), 1);
    EXPECT_EQ(few.lastItem(), 1);
    few.removeItem(7);
    EXPECT_EQ(few.itemCount(), 2);
}

TEST(ListBox, RemovingTheOnlyItemLeavesNothingSelected) {
    auto listOwned = listOf(1);
    ListBox& list = *listOwned;
    list.removeItem(0);
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.selectedText(), nullptr);
    EXPECT_EQ(list.thumbHeight(), 143);
}

TEST(ListBox, HoldsAtMostOneHundredItems) {
    auto listOwned = listOf(101);
    ListBox& list = *listOwned;
    EXPECT_EQ(list.itemCount(), 100);
    EXPECT_STREQ(list.itemText(99), "Preset 99");
    list.clear();
    EXPECT_EQ(list.itemCount(), 0);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.topItem(), 0);
}

TEST(ListBox, PressOnAnItemSelectsItAndEngages) {
    auto listOwned = listOf(20);
    ListBox& list = *listOwned;
    int anchor = 9999;
    EXPECT_EQ(list.press(30, 40 + 4, anchor), 0); // (4 - 5) / 12 truncates to 0
    EXPECT_EQ(list.selectedIndex(), 0);
    EXPECT_EQ(list.state(), WidgetState::Engaged);
    // The rows start 5 pixels down and are 12 high: (43 - 5) / 12 = 3. The press engages the list
    // without a call to takeFocus().
    EXPECT_EQ(list.press(30, 40 + 5 + 12 * 3 + 2, anchor), 0);
    EXPECT_EQ(list.selectedIndex(), 3);
    EXPECT_EQ(anchor, 9999);
}

TEST(ListBox, PressOnTheScrollBarPagesOrAnchorsTheHandle) {
    auto listOwned = listOf(30);
    ListBox& list = *listOwned;
    int anchor = 9999;
    const int bar = 20 + 150 + 5;
    EXPECT_EQ(list.press(bar, 40 + 140, anchor), 1); // below the handle
    // A page is 10 rows while 11 are shown, so the row at the bottom becomes the one at the top.
    // The next page would start at 20 but is held at 30 - 11 = 19, and the way back goes from 19
    // to 9 and then to 0.
    EXPECT_EQ(list.topItem(), 10);
    EXPECT_EQ(list.lastItem(), 20);
    EXPECT_EQ(list.press(bar, 40 + 140, anchor), 1); // stops at the end
    EXPECT_EQ(list.lastItem(), 29);
    EXPECT_EQ(list.topItem(), 19);
    EXPECT_EQ(list.press(bar, 40 + 2, anchor), 1); // above: a page up
    EXPECT_EQ(list.topItem(), 9);
    EXPECT_EQ(list.lastItem(), 19);
    EXPECT_EQ(list.press(bar, 40 + 2, anchor), 1);
    EXPECT_EQ(list.topItem(), 0);
    EXPECT_EQ(list.lastItem(), 10);
    EXPECT_EQ(anchor, 9999);
    EXPECT_EQ(list.selectedIndex(), 0); // paging picks nothing

    const int onHandle = list.thumbTop() + 5;
    EXPECT_EQ(list.press(bar, 40 + onHandle, anchor), 1);
    // The anchor is the pointer's distance from the middle of the handle, negative above it.
    // Taking it off the pointer's y in later drags keeps the handle from jumping under the
    // pointer.
    EXPECT_EQ(anchor, onHandle - list.thumbHeight() / 2 - list.thumbTop());
}

TEST(ListBox, DraggingTheHandleScrolls) {
    auto listOwned = listOf(30);
    ListBox& list = *listOwned;
    int anchor = 9999;
    const int bar = 20 + 150 + 5;
    list.press(bar, 40 + list.thumbTop() + 3, anchor);
    // Move the pointer 40 pixels down: the top follows by 40 / unit rows.
    const int pointerY = 40 + list.thumbTop() + 3 + 40;
    // drag() takes the y of the handle's middle, hence the anchor is subtracted. Less half the
    // handle and the list's 40, what remains is the handle's old top of 1 plus the 40 pixels
    // moved: 41, divided by the unit. The result 1 means that the top row changed.
    EXPECT_EQ(list.drag(bar, pointerY - anchor), 1);
    EXPECT_EQ(list.topItem(), (pointerY - anchor - list.thumbHeight() / 2 - 40) / list.thumbUnit());
    EXPECT_EQ(list.drag(bar, pointerY - anchor), 0); // no change
    // Positions far outside the bar are held at the ends: the last top row, 19, or row 0.
    EXPECT_EQ(list.drag(bar, 2000), 1);
    EXPECT_EQ(list.lastItem(), 29);
    EXPECT_EQ(list.topItem(), 19);
    EXPECT_EQ(list.drag(bar, -2000), 1);
    EXPECT_EQ(list.topItem(), 0);
    EXPECT_EQ(list.drag(30, 200), 0); // in the item area

    auto fewOwned = listOf(5);
    ListBox& few = *fewOwned;
    EXPECT_EQ(few.drag(bar, 100), 0); // everything fits
}

TEST(ListBox, ReleasingRunsThePickHandler) {
    std::vector<int> picked;
    ListBox list(control_id::PresetList, 20, 40, 150, 145, [&](int id) { picked.push_back(id); });
    list.addItem("Rock");
    list.takeFocus(FocusDirection::Forward);
    EXPECT_EQ(list.activate(), 1);
    EXPECT_TRUE(picked.empty());
    // The second activate() releases the list, and that is when the handler runs. It gets the
    // list's control id, not the index of the item.
    EXPECT_EQ(list.activate(), 0);
    EXPECT_EQ(picked, std::vector<int>{control_id::PresetList});
    // The width of 150 covers the items alone; the bounds add 15 for the scroll bar, 20 + 150 + 15
    // = 185.
    EXPECT_EQ(list.bounds(), (platform::Rect{20, 40, 185, 185}));
}

TEST(ListBox, DrawingRowsBarAndHandle) {
    RasterSurface pane;
    auto listOwned = listOf(20);
    ListBox& list = *listOwned;
    // The marked item and the selected one are separate, so rows 1 and 2 must differ in colour
    // from each other and from plain rows.
    list.setMarked(2);
    list.select(1);
    list.draw(pane);
    EXPECT_EQ(pane.pixel(18, 38), PanelPalette::Silver);     // frame
    EXPECT_EQ(pane.pixel(17, 37), RasterSurface::Unpainted); // outside the copy
    // The selection bar of row 1 at y + 12 + 5, PaleCyan when not engaged.
    EXPECT_EQ(pane.pixel(30, 40 + 17), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(30, 40 + 17 + 13), PanelPalette::PanelBlue);
    EXPECT_EQ(pane.findText("Preset 1")->colour, PanelPalette::PanelBlue);
    EXPECT_EQ(pane.findText("Preset 2")->colour, PanelPalette::DarkRed);
    EXPECT_EQ(pane.findText("Preset 3")->colour, PanelPalette::PaleCyan);
    EXPECT_EQ(pane.findText("Preset 0")->rect, (platform::Rect{25, 45, 165, 57}));
    EXPECT_EQ(pane.findText("Preset 11"), nullptr); // rows 0 to 10 only
    // The handle at x + width .. + 9, rows 1 to 80.
    EXPECT_EQ(pane.pixel(170, 41), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(178, 120), PanelPalette::PaleCyan);
    EXPECT_EQ(pane.pixel(175, 125), PanelPalette::PanelBlue);

    engage(list);
    // The log still holds the texts of the first draw, so it is emptied before the colours of the
    // engaged list are looked up.
    pane.clearLog();
    list.draw(pane);
    EXPECT_EQ(pane.pixel(30, 40 + 17), PanelPalette::Amber);
    EXPECT_EQ(pane.pixel(30, 40 + 100), ListBox::EngagedFill);
    EXPECT_EQ(pane.findText("Preset 3")->colour, PanelPalette::TitleWhite);
    EXPECT_EQ(pane.pixel(170, 41), PanelPalette::Amber);
}

} // namespace
} // namespace tarvo
