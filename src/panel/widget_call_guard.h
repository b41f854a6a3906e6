#pragma once

namespace tarvo {

class Panel;

// Marks a call into a widget (an activation) that may end up destroying the
// widget's own page: a menu button opening another page, a "return" button,
// a block window closing itself. While any such call runs, the panel retires
// pages instead of destroying them and frees them once the outermost call
// has returned.
class WidgetCallGuard {
public:
    explicit WidgetCallGuard(Panel* panel);
    ~WidgetCallGuard();
    WidgetCallGuard(const WidgetCallGuard&) = delete;
    WidgetCallGuard& operator=(const WidgetCallGuard&) = delete;

private:
    Panel* panel_;
};

} // namespace tarvo
