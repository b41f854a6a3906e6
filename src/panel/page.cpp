/*
 * Holds a page's widgets in a fixed array whose order is also the focus order, and moves the focus
 * within the page and on to its neighbours. A widget is registered with the panel as it is added
 * and unregistered before it is destroyed. The focus walk rests on current_ and on what the
 * widgets answer: stepNext and stepPrevious let the focused widget use up a step itself, and
 * takeFocus tells whether a widget accepts the focus. When a neighbour page has no taker, the step
 * is passed further along the chain, with busy_ stopping it from going round for ever.
 */
#include "panel/page.h"

#include "panel/panel.h"
#include "tables/param_class.h"
#include "panel/widget_call_guard.h"
#include "tables/control_ids.h"

namespace tarvo {

Page::Page(int pageId, Panel* panel) : pageId_(pageId), panel_(panel) {}

Page::~Page() {
    if (panel_) {
        // All widgets leave the registry before the first is destroyed, so the panel never holds a
        // pointer to a dead widget of this page while the others go.
        for (int i = 0; i < count_; ++i) {
            panel_->unregisterWidget(widgets_[i]->controlId(), widgets_[i].get());
        }
    }
    for (int i = 0; i < count_; ++i) {
        widgets_[i].reset();
    }
}

int Page::add(std::unique_ptr<Widget> widget, int position) {
    if (!widget || count_ >= kMaxWidgets) {
        return count_;
    }
    // The plain pointer is taken now because the unique_ptr is empty once moved into the array.
    Widget* raw = widget.get();
    if (position < 0 || position >= count_) {
        widgets_[count_] = std::move(widget);
    } else {
        // Moving from the back keeps each widget from being overwritten before it has moved.
        for (int i = count_; i > position; --i) {
            widgets_[i] = std::move(widgets_[i - 1]);
        }
        widgets_[position] = std::move(widget);
        // Keeps current_ on the same widget: with current_ at 2, an insertion at 1 makes it 3.
        if (position <= current_) {
            ++current_;
        }
    }
    ++count_;
    raw->setPage(this);
    if (panel_) {
        panel_->registerWidget(raw->controlId(), raw);
    }
    return count_;
}

void Page::setCurrent(int index) {
    if (index >= 0 && index < count_) {
        current_ = index;
    }
}

Widget* Page::widgetAt(int index) const {
    if (index < 0 || index >= count_) {
        return nullptr;
    }
    return widgets_[index].get();
}

Widget* Page::find(int controlId) const {
    for (int i = 0; i < count_; ++i) {
        if (widgets_[i]->controlId() == controlId) {
            return widgets_[i].get();
        }
    }
    return nullptr;
}

WidgetHost* Page::widgetHost() const { return panel_; }

void Page::makeFocusPage(Page* page) {
    if (panel_) {
        panel_->setFocusPage(page);
    }
}

void Page::refreshValues() {
    if (!panel_) {
        return;
    }
    for (int i = 0; i < count_; ++i) {
        Widget& w = *widgets_[i];
        if (isParameter(w.controlId())) {
            w.showValue(panel_->getValue(w.controlId()));
        }
    }
    // The volume control is looked up through the panel because it need not belong to this page.
    if (Widget* volume = panel_->widget(control_id::Volume); volume && volume->shown()) {
        volume->showValue(panel_->getValue(control_id::Volume));
    }
}

bool Page::focusControl(int controlId) {
    for (int i = 0; i < count_; ++i) {
        if (widgets_[i]->controlId() == controlId) {
            if (Widget* old = currentWidget()) {
                old->loseFocus();
            }
            current_ = i;
            // The answer of takeFocus is not looked at here: true means that the id was found.
            widgets_[i]->takeFocus(FocusDirection::Forward);
            return true;
        }
    }
    return false;
}

Widget* Page::hitTest(int x, int y) const {
    for (int i = 0; i < count_; ++i) {
        if (widgets_[i]->bounds().contains(x, y)) {
            return widgets_[i]->isEnabled() ? widgets_[i].get() : nullptr;
        }
    }
    return nullptr;
}

bool Page::focusFirst() {
    if (Widget* old = currentWidget()) {
        old->loseFocus();
    }
    for (int i = 0; i < count_; ++i) {
        if (widgets_[i]->takeFocus(FocusDirection::Forward)) {
            current_ = i;
            return true;
        }
    }
    // With no taker, current_ rests on the last widget, so a focusNext that follows leaves this
    // page instead of searching it again. focusLast rests on 0 for the same reason in the other
    // direction.
    current_ = count_ > 0 ? count_ - 1 : 0;
    return false;
}

bool Page::focusLast() {
    if (Widget* old = currentWidget()) {
        old->loseFocus();
    }
    for (int i = count_ - 1; i >= 0; --i) {
        if (widgets_[i]->takeFocus(FocusDirection::Backward)) {
            current_ = i;
            return true;
        }
    }
    current_ = 0;
    return false;
}

void Page::focusNext() {
    for (;;) {
        // A step passed from page to page may come back here when the pages are linked in a ring;
        // returning ends the recursion.
        if (busy_) {
            return;
        }
        if (count_ == 0) {
            if (next_ && next_->focusFirst()) {
                makeFocusPage(next_);
            }
            return;
        }
        Widget& focused = *widgets_[current_];
        if (focused.stepNext()) {
            return;
        }
        focused.loseFocus();
        // Stepping past the last widget resets current_ to 0 first. Without a next page the code
        // goes on to the search below, which then starts at the front.
        if (current_ == count_ - 1) {
            current_ = 0;
            if (next_) {
                if (next_->focusFirst()) {
                    makeFocusPage(next_);
                } else {
                    busy_ = true;
                    next_->focusNext();
                    busy_ = false;
                }
                return;
            }
        } else {
            ++current_;
        }
        for (int i = current_; i < count_; ++i) {
            if (widgets_[i]->takeFocus(FocusDirection::Forward)) {
                current_ = i;
                return;
            }
        }
        if (next_) {
            // Example: five widgets, the focus leaves 1, and 2 to 4 refuse. current_ becomes 4,
            // and the second pass, unless that widget uses the step itself, takes the branch for
            // the last widget and moves to the next page.
            current_ = count_ - 1;
            continue; // from the top: the step past the last widget moves to the next page
        }
        // With no next page the search wraps round and includes the widget just left, so the focus
        // can return to it.
        for (int i = 0; i < count_; ++i) {
            if (widgets_[i]->takeFocus(FocusDirection::Forward)) {
                current_ = i;
                return;
            }
        }
        current_ = count_ - 1;
        return;
    }
}

// The mirror image of focusNext: it searches downwards, leaves through prev_ and enters that page
// at its last taker.
void Page::focusPrev() {
    for (;;) {
        if (busy_) {
            return;
        }
        if (count_ == 0) {
            if (prev_ && prev_->focusLast()) {
                makeFocusPage(prev_);
            }
            return;
        }
        Widget& focused = *widgets_[current_];
        if (focused.stepPrevious()) {
            return;
        }
        focused.loseFocus();
        if (current_ == 0) {
            current_ = count_ - 1;
            if (prev_) {
                if (prev_->focusLast()) {
                    makeFocusPage(prev_);
                } else {
                    busy_ = true;
                    prev_->focusPrev();
                    busy_ = false;
                }
                return;
            }
        } else {
            --current_;
        }
        for (int i = current_; i >= 0; --i) {
            if (widgets_[i]->takeFocus(FocusDirection::Backward)) {
                current_ = i;
                return;
            }
        }
        if (prev_) {
            current_ = 0;
            continue;
        }
        for (int i = count_ - 1; i >= 0; --i) {
            if (widgets_[i]->takeFocus(FocusDirection::Backward)) {
                current_ = i;
                return;
            }
        }
        current_ = 0;
        return;
    }
}

int Page::activate() {
    Widget* w = currentWidget();
    if (!w || !w->isEnabled()) {
        return 0;
    }
    // The widget may close or replace this very page; the panel keeps the
    // page alive until the call has returned.
    WidgetCallGuard guard(panel_);
    // The previous activating page is kept and put back afterwards, so an activation nested inside
    // another restores the outer one.
    const Page* outer = panel_ ? panel_->exchangeActivatingPage(this) : nullptr;
    const int result = w->activate();
    if (panel_) {
        panel_->exchangeActivatingPage(outer);
    }
    return result;
}

void Page::invalidateAll() {
    for (int i = 0; i < count_; ++i) {
        widgets_[i]->invalidate();
    }
}

void Page::draw(platform::Surface& surface) {
    for (int i = 0; i < count_; ++i) {
        widgets_[i]->draw(surface);
    }
}

} // namespace tarvo
