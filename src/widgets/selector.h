#pragma once
#include <memory>
#include <vector>

#include "widgets/check_box.h"
#include "widgets/value_labels.h"
#include "widgets/widget.h"
#include "widgets/widget_handlers.h"

namespace tarvo {

// A framed column of labelled choices, one row per choice, one of them
// ticked. Steps move the highlighted row; Enter applies it.
class Selector : public Widget {
public:
    static constexpr int MaxRows = 10;
    static constexpr int RowHeight = 14;

    Selector(int controlId, int x, int y, const char* caption, int width, ValueLabels labels, int quietFrame,
             SelectorChangeHandler changeHandler);
    ~Selector() override;

    bool takeFocus(FocusDirection direction) override;
    void loseFocus() override;
    void draw(platform::Surface& pane) override;
    int stepNext() override;
    int stepPrevious() override;
    int activate() override;
    void invalidate() override;
    void showValue(int position) override;
    const char* helpText() const override;
    void setEnabled(bool enabled) override;
    void setPage(WidgetContainer* page) override;

    // Ticks row i; ignored unless 0 <= i < rowCount.
    void select(int i);
    int selectedIndex() const { return selected_; }
    int focusedRow() const { return focusedRow_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const CheckBox& row(int i) const { return *rows_[i]; }

private:
    bool hasRow(int i) const { return i >= 0 && i < rowCount(); }

    std::vector<std::unique_ptr<CheckBox>> rows_;
    int selected_ = -1;
    int focusedRow_ = 0;
    int frameDirty_ = 1;
    int quietFrame_;
    SelectorChangeHandler changeHandler_;
};

} // namespace tarvo
