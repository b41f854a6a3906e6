#pragma once
#include <optional>
#include <string>

#include "platform/rect.h"
#include "widgets/focus_direction.h"
#include "tables/widget_type.h"
#include "widgets/widget_state.h"

namespace tarvo {

namespace platform {
class Surface;
}
class WidgetContainer;
class WidgetHost;

// The base of every control on a page. The virtual operations come in the
// order the page relies on; each class overrides what it needs.
class Widget {
public:
    // The help text is the control's first one when it is created
    // selectable, none otherwise.
    Widget(int controlId, int x, int y, const char* caption, bool selectable);
    virtual ~Widget();

    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // The caption (or a class's own text); null when there is none.
    virtual const char* text() const;
    // A copy of s becomes the text; null leaves it as it was.
    virtual void setText(const char* s);
    // Returns true when the widget took the focus.
    virtual bool takeFocus(FocusDirection direction);
    virtual void loseFocus();
    virtual void draw(platform::Surface& pane);
    // Return 1 when the widget used the step itself.
    virtual int stepNext();
    virtual int stepPrevious();
    // Enter or a click: engages or releases.
    virtual int activate();
    virtual void invalidate();
    // A position reported by the unit; never sends anything.
    virtual void showValue(int position);
    virtual const char* helpText() const;
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    // Where the mouse hits the widget.
    virtual platform::Rect bounds() const;

    void setState(WidgetState s);
    WidgetState state() const { return state_; }

    int controlId() const { return controlId_; }
    int x() const { return x_; }
    int y() const { return y_; }
    void moveTo(int x, int y);
    WidgetType kind() const { return kind_; }
    bool isDirty() const { return dirty_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool shown() const { return shown_; }
    void setShown(bool shown) { shown_ = shown; }
    void setHelpText(const char* help) { helpText_ = help; }

    WidgetContainer* page() const { return page_; }
    // Set by the page that adds the widget.
    virtual void setPage(WidgetContainer* page) { page_ = page; }
    // The panel, through the page; null while the widget is on no page.
    WidgetHost* host() const;

protected:
    // The base's own toggle between Focused and Engaged.
    int toggleEngaged();
    void clearDirty() { dirty_ = 0; }

    int controlId_;
    int x_;
    int y_;
    WidgetState state_ = WidgetState::Normal;
    std::optional<std::string> text_;
    bool enabled_;
    WidgetType kind_ = WidgetType::None;
    int dirty_ = 1;
    int width_ = 0;
    int height_ = 0;
    WidgetContainer* page_ = nullptr;
    bool shown_ = true;
    const char* helpText_ = nullptr;
};

} // namespace tarvo
