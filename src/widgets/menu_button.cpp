#include "widgets/menu_button.h"

#include "platform/surface.h"
#include "widgets/widget_host.h"

namespace tarvo {

MenuButton::MenuButton(int controlId, int x, int y, int normalBitmap, int pressedBitmap, int focusedBitmap)
    : Widget(controlId, x, y, nullptr, true), normalBitmap_(normalBitmap), pressedBitmap_(pressedBitmap),
      focusedBitmap_(focusedBitmap) {
    kind_ = WidgetType::MenuButton;
}

bool MenuButton::takeFocus(FocusDirection direction) {
    // A button that opened its page stays pressed until the panel releases it.
    if (state_ == WidgetState::Engaged) return enabled_;
    return Widget::takeFocus(direction);
}

void MenuButton::loseFocus() {
    if (state_ == WidgetState::Engaged) return;
    Widget::loseFocus();
}

int MenuButton::currentBitmap() const {
    int id = pressedBitmap_;
    if (enabled_) {
        switch (state_) {
        case WidgetState::Normal: id = normalBitmap_; break;
        case WidgetState::Focused: id = focusedBitmap_; break;
        case WidgetState::Engaged: id = pressedBitmap_; break;
        }
    }
    return id != 0 ? id : normalBitmap_;
}

void MenuButton::draw(platform::Surface& pane) {
    if (!dirty_) return;
    const int id = currentBitmap();
    if (id != 0) {
        pane.drawBitmap(id, x_, y_);
        const platform::Size size = pane.bitmapSize(id);
        width_ = size.width;
        height_ = size.height;
    }
    clearDirty();
}

int MenuButton::activate() {
    if (state_ == WidgetState::Engaged) return 0;
    setState(WidgetState::Engaged);
    // Showing the page may destroy the page that holds this button:
    // nothing of this object is used after the call.
    const int pageId = controlId_;
    if (WidgetHost* panel = host()) panel->goToPage(pageId, PageEntry::FromMenu);
    return 1;
}

} // namespace tarvo
