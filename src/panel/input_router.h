#pragma once
#include <functional>

#include "panel/pane_input.h"

namespace tarvo {

class Panel;
class Page;
class Widget;

// Routes the user's mouse, wheel and keys to the panel, its pages and their
// widgets: presses hit-test and focus, selectors pick the row under the
// pointer, knobs follow horizontal drags, lists scroll, entry fields take
// clicks, Insert, Delete and typed characters. While a panel message box is
// open only the box takes input: a press elsewhere on the panel or in a
// block window neither answers it nor reaches a control.
class InputRouter final : public PaneInput {
public:
    static constexpr int kNoDrag = 9999;

    // redrawBlock asks a block window to repaint (without erase).
    InputRouter(Panel& panel, std::function<void(int)> redrawBlock);

    void leftButtonDown(const PaneEvent& where, int x, int y) override;
    void leftButtonUp(const PaneEvent& where, int x, int y) override;
    void mouseMove(const PaneEvent& where, int x, int y, bool leftHeld) override;
    void wheel(const PaneEvent& where, int amount) override;
    void key(const PaneEvent& where, int keyCode) override;
    void character(const PaneEvent& where, unsigned char c) override;

    // The widget of the last press while it is still on screen: a page that
    // went away (or was replaced) since takes its widgets with it.
    Widget* pressed() const;
    int lastX() const { return lastX_; }
    int lastY() const { return lastY_; }

private:
    Page* blockPage(const PaneEvent& where) const;
    // After a handled input: the controls pane, or the block window.
    void handled(const PaneEvent& where);
    bool press(const PaneEvent& where, int x, int y);
    bool move(const PaneEvent& where, int x, int y);
    // The widget now shown under the pressed widget's id where it was pressed.
    Widget* lookUp(int controlId) const;

    Panel& panel_;
    std::function<void(int)> redrawBlock_;
    int lastX_ = 0;
    int lastY_ = 0;
    // Never dereferenced before lookUp has found it again.
    Widget* pressed_ = nullptr;
    int pressedId_ = 0;
    PaneEvent pressedWhere_;
    int dragAnchor_ = kNoDrag;
};

} // namespace tarvo
