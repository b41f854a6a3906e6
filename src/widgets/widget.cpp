/*
 * Supplies the behaviour controls inherit: focus states, a caption and a dirty flag, with drawing,
 * steps and showValue doing nothing. State, text and position changes go through the virtual
 * invalidate, so a class can mark more than dirty_.
 */
#include "widgets/widget.h"

#include "widgets/help_text_source.h"
#include "widgets/widget_container.h"

namespace tarvo {

// A widget that is not selectable starts disabled, so the base takeFocus refuses it until
// setEnabled(true).
Widget::Widget(int controlId, int x, int y, const char* caption, bool selectable)
    : controlId_(controlId), x_(x), y_(y), enabled_(selectable) {
    if (caption) text_ = std::string(caption);
    if (selectable) helpText_ = widgetHelpText(controlId, 0);
}

Widget::~Widget() = default;

const char* Widget::text() const { return text_ ? text_->c_str() : nullptr; }

void Widget::setText(const char* s) {
    if (!s) return;
    // std::string keeps its buffer for a text no longer than the old one.
    if (text_)
        text_->assign(s);
    else
        text_ = std::string(s);
    invalidate();
}

bool Widget::takeFocus(FocusDirection /*direction*/) {
    if (enabled_) setState(WidgetState::Focused);
    return enabled_;
}

void Widget::loseFocus() {
    // This also releases an engaged widget; a disabled one keeps the state it had.
    if (enabled_) setState(WidgetState::Normal);
}

void Widget::draw(platform::Surface& /*pane*/) {}

int Widget::stepNext() { return 0; }

int Widget::stepPrevious() { return 0; }

int Widget::toggleEngaged() {
    if (state_ == WidgetState::Engaged) {
        setState(WidgetState::Focused);
        return 0;
    }
    // Reached from Normal as well as Focused, so a widget can engage without taking the focus
    // first.
    setState(WidgetState::Engaged);
    return 1;
}

int Widget::activate() { return toggleEngaged(); }

void Widget::invalidate() { dirty_ = 1; }

void Widget::showValue(int /*position*/) {}

const char* Widget::helpText() const { return helpText_; }

void Widget::setEnabled(bool enabled) {
    // Sets the flag without calling invalidate, so an override with more to mark must do that
    // itself.
    dirty_ = 1;
    enabled_ = enabled;
}

bool Widget::isEnabled() const { return enabled_; }

platform::Rect Widget::bounds() const { return platform::Rect{x_, y_, x_ + width_, y_ + height_}; }

void Widget::setState(WidgetState s) {
    state_ = s;
    invalidate();
}

void Widget::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    invalidate();
}

WidgetHost* Widget::host() const { return page_ ? page_->widgetHost() : nullptr; }

} // namespace tarvo
