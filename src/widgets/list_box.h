#pragma once
#include <string>
#include <vector>

#include "platform/colour.h"
#include "widgets/widget.h"
#include "widgets/widget_handlers.h"

namespace tarvo {

// A scrolling list of texts with a selection bar and a scroll bar. Engaged,
// forward steps move the selection up the list and backward steps down;
// releasing it runs its pick handler.
class ListBox : public Widget {
public:
    static constexpr int MaxItems = 100;
    static constexpr int RowPitch = 12;
    static constexpr platform::Colour EngagedFill{26, 26, 60};

    ListBox(int controlId, int x, int y, int width, int height, ListPickHandler pickHandler = {});

    void draw(platform::Surface& pane) override;
    int stepNext() override;
    int stepPrevious() override;
    int activate() override;
    platform::Rect bounds() const override;

    // Appends a copy; the 101st item is ignored. Requests no redraw.
    void addItem(const char* text);
    void removeItem(int i);
    void clear();
    // Selects item i (past the end: the last) and scrolls it into view.
    void select(int i);
    // Shows rows from t, or the last page when that reaches the end.
    // Requests no redraw.
    void setTopItem(int t);
    void setTop(int t) { setTopItem(t); } // the name the panel first used
    void setMarked(int i) { marked_ = i; }

    // A mouse press: 0 on an item (now selected), 1 on the scroll bar
    // (paged, or anchor set for dragging the handle).
    int press(int px, int py, int& anchor);
    // A move with the button held; py is the pointer's y minus the anchor.
    int drag(int px, int py);

    int selectedIndex() const { return selected_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    const char* selectedText() const;
    const char* itemText(int i) const;
    int topItem() const { return topItem_; }
    int lastItem() const { return lastItem_; }
    int rowsPerPage() const { return rowsPerPage_; }
    int thumbUnit() const { return thumbUnit_; }
    int thumbTop() const { return thumbTop_; }
    int thumbHeight() const { return thumbHeight_; }
    int marked() const { return marked_; }

private:
    int lastIndex() const { return itemCount() - 1; }
    void recomputeHandle();
    void engage();

    std::vector<std::string> items_;
    int selected_ = -1;
    int topItem_ = 0;
    int lastItem_ = 0;
    int rowsPerPage_;
    int thumbUnit_ = 1;
    int thumbTop_ = 1;
    int thumbHeight_;
    int marked_ = -1;
    ListPickHandler pickHandler_;
};

} // namespace tarvo
