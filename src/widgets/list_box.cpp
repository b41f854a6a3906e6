/*
 * Shows a window of a text list, from topItem_ to lastItem_ with both ends included, beside a
 * scroll bar handle. Steps, presses and drags move the selection or that window; recomputeHandle
 * then derives the handle from the window, and the next press or drag is measured against it. A
 * change to the window therefore needs recomputeHandle after it, and invalidate if it is to
 * appear, because draw returns at once while the widget is not dirty.
 */
#include "widgets/list_box.h"

#include <algorithm>

#include "platform/surface.h"
#include "widgets/panel_palette.h"

namespace tarvo {

namespace {
constexpr int kMinThumb = 4;
} // namespace

// rowsPerPage_ is one less than the rows on a full page: a height of 75 gives (75 - 10) / 13 = 5,
// and items 0 to 5 show.
ListBox::ListBox(int controlId, int x, int y, int width, int height, ListPickHandler pickHandler)
    : Widget(controlId, x, y, nullptr, true), rowsPerPage_((height - 10) / 13), thumbHeight_(height - 2),
      pickHandler_(std::move(pickHandler)) {
    kind_ = WidgetType::ListBox;
    width_ = width;
    height_ = height;
}

const char* ListBox::selectedText() const { return itemText(selected_); }

// The pointer leads into the stored string, so it holds only until the list changes. With nothing
// selected, -1 fails the range check and selectedText gives null.
const char* ListBox::itemText(int i) const {
    return i >= 0 && i < itemCount() ? items_[static_cast<std::size_t>(i)].c_str() : nullptr;
}

platform::Rect ListBox::bounds() const { return {x_, y_, x_ + width_ + 15, y_ + height_}; }

void ListBox::recomputeHandle() {
    if (items_.empty()) {
        thumbHeight_ = height_ - 2;
    } else {
        // h counts the window's possible positions, and each one after the first takes thumbUnit_
        // pixels off the handle. Height 75, 20 items, rowsPerPage_ 5 and unit 3 give h = 15 and a
        // handle of 75 - 14 * 3 - 2 = 31.
        const int h = lastItem_ < rowsPerPage_ ? itemCount() - lastItem_ : itemCount() - rowsPerPage_;
        thumbHeight_ = height_ - (h - 1) * thumbUnit_ - 2;
    }
    // With more items than the bar has pixels the unit is 1 and the
    // formula runs past the bar: the handle keeps a few pixels and stays
    // inside it.
    thumbHeight_ = std::clamp(thumbHeight_, std::min(kMinThumb, height_ - 2), std::max(height_ - 2, 0));
    // On the last page of that list, top item 14 gives 43, and 43 + 31 = 74 ends one pixel inside
    // the height.
    thumbTop_ = lastItem_ - topItem_ >= rowsPerPage_ ? thumbUnit_ * topItem_ + 1 : height_ - thumbHeight_ - 1;
    thumbTop_ = std::clamp(thumbTop_, 1, std::max(1, height_ - thumbHeight_ - 1));
}

void ListBox::addItem(const char* text) {
    if (itemCount() >= MaxItems) return;
    items_.emplace_back(text ? text : "");
    if (selected_ == -1) selected_ = 0;
    lastItem_ = std::min(lastIndex(), rowsPerPage_);
    // At least one pixel per item, so that a long list in a short box
    // never divides by zero when its handle is dragged.
    thumbUnit_ = std::max(1, (height_ - 2) / itemCount());
    recomputeHandle();
}

void ListBox::removeItem(int i) {
    if (i < 0 || i >= itemCount()) return;
    const int oldLast = lastIndex();
    items_.erase(items_.begin() + i);
    if (items_.empty()) {
        // Nothing left to select or show.
        selected_ = -1;
        topItem_ = lastItem_ = 0;
    } else {
        // A window that ended at the old last item must move back: 14 to 19 becomes 13 to 18, so
        // the page stays full.
        if (lastItem_ == oldLast) {
            if (lastItem_ > rowsPerPage_)
                topItem_ -= 1;
            else
                topItem_ = 0;
            lastItem_ -= 1;
        }
        // Removing the selected item elsewhere keeps the index, which selects the item that moves
        // into its place.
        if (selected_ == oldLast && selected_ != 0) selected_ -= 1;
    }
    recomputeHandle();
    invalidate();
}

void ListBox::clear() {
    items_.clear();
    selected_ = -1;
    topItem_ = lastItem_ = 0;
    recomputeHandle();
    invalidate();
}

void ListBox::select(int i) {
    if (i < 0 || items_.empty()) return;
    i = std::min(i, lastIndex());
    if (i < topItem_ || i > lastItem_) {
        // A full page can start at i only if rowsPerPage_ + 1 items remain. Of 20 items with
        // rowsPerPage_ 5, item 14 goes to the top, but 15 brings up the last page, 14 to 19.
        if (itemCount() - i >= rowsPerPage_ + 1) {
            topItem_ = i;
            lastItem_ = i + rowsPerPage_;
        } else {
            lastItem_ = lastIndex();
            topItem_ = std::max(0, lastIndex() - rowsPerPage_);
        }
    }
    selected_ = i;
    recomputeHandle();
    invalidate();
}

void ListBox::setTopItem(int t) {
    if (items_.empty()) {
        topItem_ = lastItem_ = 0;
    } else if (t + rowsPerPage_ >= lastIndex()) {
        lastItem_ = lastIndex();
        topItem_ = std::max(0, lastIndex() - rowsPerPage_);
    } else {
        topItem_ = std::max(0, t);
        lastItem_ = topItem_ + rowsPerPage_;
    }
    recomputeHandle();
}

int ListBox::stepNext() {
    if (state_ != WidgetState::Engaged) return 0;
    // At item 0 nothing moves, yet the step still requests a redraw and answers 1.
    if (selected_ > 0) {
        --selected_;
        if (selected_ < topItem_) {
            --topItem_;
            --lastItem_;
            recomputeHandle();
        }
    }
    invalidate();
    return 1;
}

int ListBox::stepPrevious() {
    if (state_ != WidgetState::Engaged) return 0;
    if (selected_ < itemCount() - 1) {
        ++selected_;
        if (selected_ > lastItem_) {
            ++topItem_;
            ++lastItem_;
            recomputeHandle();
        }
    }
    invalidate();
    return 1;
}

int ListBox::activate() {
    // Read before the toggle, so that the handler runs on release and not on engaging.
    const bool releasing = state_ == WidgetState::Engaged;
    const int result = toggleEngaged();
    if (releasing && pickHandler_) {
        // Picking may rebuild the page: nothing of this object is used after.
        const ListPickHandler pick = pickHandler_;
        // The local copy outlives this list box if the call destroys it together with
        // pickHandler_.
        pick(controlId_);
    }
    return result;
}

void ListBox::engage() {
    if (state_ != WidgetState::Engaged) setState(WidgetState::Engaged);
}

int ListBox::press(int px, int py, int& anchor) {
    const int dy = py - y_;
    if (px - x_ <= width_) {
        // Rows start 5 pixels down: dy = 30 gives 25 / 12 = 2, the third row shown. Division
        // truncates towards zero, so the 5 pixels above the rows also pick the first one.
        select(topItem_ + (dy - 5) / RowPitch);
        engage();
        return 0;
    }
    if (dy > thumbTop_ + thumbHeight_) { // below the handle: a page down
        // One row stays in view across a page: 0 to 5 becomes 5 to 10. Near the end the step is
        // cut short: of 20 items, 10 to 15 becomes 14 to 19.
        const int last = std::min(lastItem_ + rowsPerPage_, std::max(0, lastIndex()));
        topItem_ = last == lastIndex() ? std::max(0, last - rowsPerPage_) : topItem_ + rowsPerPage_;
        lastItem_ = last;
        recomputeHandle();
        invalidate();
    } else if (dy < thumbTop_) { // above it: a page up
        const int top = topItem_ - rowsPerPage_;
        if (top <= 0) {
            topItem_ = 0;
            lastItem_ = std::min(rowsPerPage_, std::max(0, lastIndex()));
        } else {
            topItem_ = top;
            lastItem_ -= rowsPerPage_;
        }
        recomputeHandle();
        invalidate();
    } else {
        // The pointer's offset from the handle's middle: for a handle 31 high at 13, dy = 30 gives
        // 30 - 15 - 13 = 2.
        anchor = dy - thumbHeight_ / 2 - thumbTop_;
    }
    engage();
    return 1;
}

int ListBox::drag(int px, int py) {
    engage();
    if (px - x_ <= width_ || lastIndex() <= rowsPerPage_) return 0;
    // Turns a handle position back into a top item. In that example the pointer less its anchor is
    // 28 below y_, and with unit 3, (28 - 15) / 3 = 4, the item already on top, so the handle does
    // not jump.
    int top = (py - thumbHeight_ / 2 - y_) / thumbUnit_;
    int last = top + rowsPerPage_;
    if (top < 0) {
        top = 0;
        last = rowsPerPage_;
    } else if (last > lastIndex()) {
        last = lastIndex();
        top = std::max(0, lastIndex() - rowsPerPage_);
    }
    if (top == topItem_ || last == lastItem_) return 0;
    topItem_ = top;
    lastItem_ = last;
    recomputeHandle();
    invalidate();
    return 1;
}

void ListBox::draw(platform::Surface& pane) {
    if (!dirty_) return;
    const bool engaged = state_ == WidgetState::Engaged;
    const bool normal = state_ == WidgetState::Normal;
    const platform::Rect copied{x_ - 3, y_ - 3, x_ + width_ + 12, y_ + height_ + 2};
    platform::Surface& work = pane.beginComposition(copied);

    work.drawBox({x_ - 2, y_ - 2, x_ + width_ + 12, y_ + height_ + 2},
                 normal ? PanelPalette::Silver : PanelPalette::Amber, engaged ? EngagedFill : PanelPalette::PanelBlue);
    if (!items_.empty()) {
        // The selection bar is painted before the texts, or it would cover them.
        const int t = y_ + (selected_ - topItem_) * RowPitch + 5;
        work.fillRect({x_ + 3, t, x_ + width_ - 3, t + 13}, engaged ? PanelPalette::Amber : PanelPalette::PaleCyan);
        work.setFont(platform::kWidgetFont);
        for (int i = topItem_; i <= lastItem_ && i < itemCount(); ++i) {
            const int top = y_ + 5 + (i - topItem_) * RowPitch;
            const platform::Rect row{x_ + 5, top, x_ + width_ - 5, top + RowPitch};
            platform::Colour ink = normal ? PanelPalette::PaleCyan : PanelPalette::TitleWhite;
            // The mark is tested first, so a marked row stays DarkRed even when selected.
            if (i == marked_)
                ink = PanelPalette::DarkRed;
            else if (i == selected_)
                ink = PanelPalette::PanelBlue;
            work.drawText(items_[static_cast<std::size_t>(i)], row, platform::TextSingleLine | platform::TextFitWidth,
                          ink);
        }
    }
    work.fillRect({x_ + width_, y_ + thumbTop_, x_ + width_ + 9, y_ + thumbTop_ + thumbHeight_},
                  normal ? PanelPalette::PaleCyan : PanelPalette::Amber);
    pane.endComposition(copied);
    clearDirty();
}

} // namespace tarvo
