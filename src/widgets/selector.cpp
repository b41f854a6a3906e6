/*
 * Builds a column of check box rows and keeps two indexes over them: the ticked row and the
 * focused row. Steps move only the focused row; activate makes it the ticked one, after asking the
 * change handler if there is one. Drawing composes frame and rows on one surface, and the frame is
 * repainted only while its own flag is set.
 */
#include "widgets/selector.h"

#include <algorithm>

#include "platform/surface.h"
#include "widgets/help_text_source.h"
#include "widgets/panel_palette.h"
#include "widgets/widget_host.h"

namespace tarvo {

Selector::Selector(int controlId, int x, int y, const char* caption, int width, ValueLabels labels, int quietFrame,
                   SelectorChangeHandler changeHandler)
    : Widget(controlId, x, y, caption, true), quietFrame_(quietFrame), changeHandler_(std::move(changeHandler)) {
    kind_ = WidgetType::Selector;
    width_ = width;
    // Labels past the tenth get no row.
    const int n = std::min<int>(static_cast<int>(labels.size()), MaxRows);
    for (int i = 0; i < n; ++i) {
        auto row = std::make_unique<CheckBox>(0, x, y + RowHeight * i, width, labels[i], 0);
        // The base constructor takes help text 0 for the selector itself, so row i uses entry i +
        // 1.
        row->setHelpText(widgetHelpText(controlId, i + 1));
        rows_.push_back(std::move(row));
    }
    if (!rows_.empty()) {
        rows_[0]->setTicked(1);
        selected_ = 0;
    }
    // An answer that is no row index, such as -1, is ignored by select and leaves row 0 ticked.
    if (changeHandler_) select(changeHandler_(-1, -1));
    height_ = RowHeight * rowCount() + 6;
}

Selector::~Selector() = default;

void Selector::setPage(WidgetContainer* page) {
    Widget::setPage(page);
    for (auto& row : rows_) row->setPage(page);
}

bool Selector::takeFocus(FocusDirection direction) {
    if (!isEnabled()) return false;
    // With no rows, Backward gives -1, which hasRow rejects here and in the later steps.
    focusedRow_ = direction == FocusDirection::Backward ? rowCount() - 1 : 0;
    if (hasRow(focusedRow_)) rows_[focusedRow_]->setState(WidgetState::Focused);
    Widget::takeFocus(direction);
    return true;
}

void Selector::loseFocus() {
    for (auto& row : rows_) row->loseFocus();
    Widget::loseFocus();
}

int Selector::stepNext() {
    if (!hasRow(focusedRow_)) return 0;
    rows_[focusedRow_]->setState(WidgetState::Normal);
    // The highlight is already off when 0 reports the step as unused; focusedRow_ stays on the
    // last row.
    if (focusedRow_ == rowCount() - 1) return 0;
    ++focusedRow_;
    rows_[focusedRow_]->setState(WidgetState::Focused);
    invalidate();
    return 1;
}

int Selector::stepPrevious() {
    if (!hasRow(focusedRow_)) return 0;
    rows_[focusedRow_]->setState(WidgetState::Normal);
    if (focusedRow_ == 0) return 0;
    --focusedRow_;
    rows_[focusedRow_]->setState(WidgetState::Focused);
    invalidate();
    return 1;
}

void Selector::select(int i) {
    if (!hasRow(i)) return;
    // The old tick goes before the new one is set, so selecting the ticked row again leaves it
    // ticked.
    if (hasRow(selected_)) rows_[selected_]->setTicked(0);
    rows_[i]->setTicked(1);
    selected_ = i;
    invalidate();
}

int Selector::activate() {
    if (hasRow(focusedRow_) && focusedRow_ != selected_) {
        if (!changeHandler_) {
            select(focusedRow_);
            // select has already updated selected_, so the new row is what gets sent. With a
            // handler nothing is sent here, because the handler does that itself.
            if (WidgetHost* panel = host()) panel->setValue(controlId_, selected_);
        } else if (changeHandler_(focusedRow_, selected_) != 0) {
            select(focusedRow_);
        }
    }
    return toggleEngaged();
}

void Selector::invalidate() {
    dirty_ = 1;
    frameDirty_ = 1;
    for (auto& row : rows_) row->invalidate();
}

void Selector::showValue(int position) { select(position); }

const char* Selector::helpText() const { return hasRow(focusedRow_) ? rows_[focusedRow_]->helpText() : nullptr; }

void Selector::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    for (auto& row : rows_) row->setEnabled(enabled);
    // The base setEnabled sets dirty_ directly, so the frame flag has to be raised here for the
    // new colour to show.
    invalidate();
}

void Selector::draw(platform::Surface& pane) {
    if (!dirty_) return;
    platform::Colour c = state_ == WidgetState::Normal ? PanelPalette::Silver : PanelPalette::PaleCyan;
    if (!enabled_) c = PanelPalette::Grey;

    if (text_) {
        pane.setFont(platform::kWidgetFont);
        pane.drawText(*text_, {x_, y_ - 17, x_ + 200, y_ - 3}, platform::TextSingleLine | platform::TextVCentre, c);
    }
    const platform::Rect copied{x_ - 1, y_ - 1, x_ + width_, y_ + height_};
    platform::Surface& work = pane.beginComposition(copied);
    if (frameDirty_) {
        // A quiet frame uses the same colour for outline and fill, so no border stands out.
        work.drawBox({x_, y_, x_ + width_, y_ + height_}, quietFrame_ ? PanelPalette::PanelBlue : c,
                     PanelPalette::PanelBlue);
        frameDirty_ = 0;
    }
    for (auto& row : rows_) row->draw(work);
    pane.endComposition(copied);
    clearDirty();
}

} // namespace tarvo
