#include "panel/input_router.h"

#include <cstdlib>

#include "panel/page.h"
#include "panel/panel.h"
#include "widgets/knob.h"
#include "widgets/volume_control.h"
#include "widgets/widget.h"
#include "tables/widget_type.h"
#include "widgets/edit_field.h"
#include "widgets/list_box.h"
#include "widgets/spinner.h"

namespace tarvo {

namespace {
constexpr int kSelectorRowHeight = 14;
}

InputRouter::InputRouter(Panel& panel, std::function<void(int)> redrawBlock)
    : panel_(panel), redrawBlock_(std::move(redrawBlock)) {}

Page* InputRouter::blockPage(const PaneEvent& where) const {
    return where.pane == PaneId::Block ? panel_.blockWindows().pageOf(where.blockWindow) : nullptr;
}

void InputRouter::handled(const PaneEvent& where) {
    if (where.pane == PaneId::Block) {
        if (redrawBlock_) redrawBlock_(where.blockWindow);
    } else {
        panel_.drawPanel();
    }
}

void InputRouter::leftButtonDown(const PaneEvent& where, int x, int y) {
    if (press(where, x, y)) handled(where);
}

bool InputRouter::press(const PaneEvent& where, int x, int y) {
    // The meters pane and the frame of the main window take no clicks.
    if (where.pane == PaneId::Meters || where.pane == PaneId::Main) return false;
    Page* block = blockPage(where);
    if (where.pane == PaneId::Block && !block) return false; // a window without a page
    // An open question takes presses on its own page only.
    const bool question = panel_.box().isOpen();
    if (question && block) return false;
    lastX_ = x;
    lastY_ = y;
    if (question)
        pressed_ = panel_.contentPage() ? panel_.contentPage()->hitTest(x, y) : nullptr;
    else
        pressed_ = block ? block->hitTest(x, y) : panel_.hitTest(x, y);
    if (!pressed_ || !pressed_->isEnabled()) {
        pressed_ = nullptr;
        return false;
    }
    Widget* w = pressed_;
    const int id = w->controlId();
    pressedId_ = id;
    pressedWhere_ = where;
    if (block) {
        if (!block->focusControl(id)) return false;
    } else if (panel_.contentPage() && panel_.contentPage()->focusControl(id)) {
        panel_.setFocusPage(panel_.contentPage());
    } else if (panel_.basePage() && panel_.basePage()->focusControl(id)) {
        panel_.setFocusPage(panel_.basePage());
    } else {
        return false;
    }

    switch (w->kind()) {
    case WidgetType::Selector: {
        // Highlight the 14-pixel row under the pointer.
        w->loseFocus();
        w->takeFocus(FocusDirection::Forward);
        const int rows = (lastY_ - w->y()) / kSelectorRowHeight;
        for (int i = 0; i < rows; ++i) w->stepNext();
        break;
    }
    case WidgetType::ListBox:
        dragAnchor_ = kNoDrag;
        if (static_cast<ListBox*>(w)->press(lastX_, lastY_, dragAnchor_) == 1) return true;
        break;
    case WidgetType::EditField: static_cast<EditField*>(w)->click(lastX_, lastY_); break;
    default: break;
    }
    if (block)
        block->activate();
    else
        panel_.activateKey();
    return true;
}

void InputRouter::leftButtonUp(const PaneEvent&, int, int) {}

Widget* InputRouter::lookUp(int controlId) const {
    if (pressedWhere_.pane == PaneId::Block) {
        Page* block = blockPage(pressedWhere_);
        return block ? block->find(controlId) : nullptr;
    }
    Widget* w = panel_.contentPage() ? panel_.contentPage()->find(controlId) : nullptr;
    if (w != pressed_ && panel_.basePage()) w = panel_.basePage()->find(controlId);
    return w;
}

Widget* InputRouter::pressed() const { return pressed_ && lookUp(pressedId_) == pressed_ ? pressed_ : nullptr; }

void InputRouter::mouseMove(const PaneEvent& where, int x, int y, bool leftHeld) {
    if (!leftHeld || !pressed_) return;
    if (where.pane == PaneId::Meters || where.pane == PaneId::Main) return;
    if (move(where, x, y)) handled(where);
}

bool InputRouter::move(const PaneEvent&, int x, int y) {
    Widget* w = pressed();
    // A drag begun before a question opened ends with it.
    if (w && panel_.box().isOpen() && w->page() != panel_.contentPage()) w = nullptr;
    if (!w) {
        pressed_ = nullptr; // its page is gone: the drag ends here
        return false;
    }
    switch (w->kind()) {
    case WidgetType::Knob: {
        auto* knob = static_cast<Knob*>(w);
        const int step = knob->dragStepSize();
        const int d = std::abs(x - lastX_);
        if (d < step) return false;
        const int steps = d / step;
        const int changed = x > lastX_ ? knob->increase(steps) : knob->decrease(steps);
        lastX_ = x; // the rest of the distance is not carried over
        return changed != 0;
    }
    case WidgetType::VolumeControl: return static_cast<VolumeControl*>(w)->dragTo(x - w->x()) != 0;
    case WidgetType::ListBox:
        if (dragAnchor_ == kNoDrag) return false;
        return static_cast<ListBox*>(w)->drag(lastX_, y - dragAnchor_) != 0;
    default: return false;
    }
}

void InputRouter::wheel(const PaneEvent& where, int amount) {
    // One step per message; zero or below is a step backward.
    if (where.pane == PaneId::Block && panel_.box().isOpen()) return;
    if (Page* block = blockPage(where)) {
        amount > 0 ? block->focusNext() : block->focusPrev();
        handled(where);
        return;
    }
    if (where.pane == PaneId::Block) return;
    amount > 0 ? panel_.focusNextKey() : panel_.focusPrevKey();
    panel_.drawPanel();
}

void InputRouter::key(const PaneEvent& where, int keyCode) {
    if (where.pane == PaneId::Block) {
        Page* block = blockPage(where);
        if (!block || panel_.box().isOpen()) return;
        switch (keyCode) {
        case keys::Enter: block->activate(); break;
        case keys::PageUp:
        case keys::Left:
        case keys::Down: block->focusPrev(); break;
        case keys::PageDown:
        case keys::Up:
        case keys::Right: block->focusNext(); break;
        default: return;
        }
        handled(where);
        return;
    }
    switch (keyCode) {
    case keys::Enter: panel_.activateKey(); break;
    case keys::PageUp:
    case keys::Left:
    case keys::Down: panel_.focusPrevKey(); break;
    case keys::PageDown:
    case keys::Up:
    case keys::Right: panel_.focusNextKey(); break;
    case keys::Insert:
    case keys::Delete: {
        Widget* w = panel_.focusedWidget();
        if (!w || w->kind() != WidgetType::EditField || !static_cast<EditField*>(w)->key(keyCode)) return;
        break;
    }
    default: return;
    }
    panel_.drawPanel();
}

void InputRouter::character(const PaneEvent&, unsigned char c) {
    Widget* w = panel_.focusedWidget();
    if (!w) return;
    bool accepted = false;
    if (w->kind() == WidgetType::EditField)
        accepted = static_cast<EditField*>(w)->key(c) != 0;
    else if (w->kind() == WidgetType::Spinner)
        accepted = static_cast<Spinner*>(w)->character(static_cast<char>(c)) != 0;
    if (accepted) panel_.drawPanel();
}

} // namespace tarvo
