#pragma once
#include <array>
#include <memory>

#include "widgets/widget.h"
#include "widgets/widget_container.h"

namespace tarvo {

namespace platform {
class Surface;
}
class Panel;

// One set of widgets built from the control table, in focus order. A page
// owns its widgets; destroying it first takes them out of the panel's
// registry. The links `next` and `prev` (not owned) say which page the focus
// moves to past either end.
class Page final : public WidgetContainer {
public:
    static constexpr int kMaxWidgets = 50;

    // panel may be null (a page on its own: no registry, no values).
    Page(int pageId, Panel* panel);
    ~Page() override;

    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // position −1 appends; otherwise inserts there, the ones behind moving
    // up. The page becomes the widget's page and the panel registers it.
    // Returns the new count; a page that is full refuses the widget
    // (destroys it) and returns the count unchanged.
    int add(std::unique_ptr<Widget> widget, int position = -1);

    void setCurrent(int index);
    int current() const { return current_; }
    int count() const { return count_; }
    Widget* widgetAt(int index) const;
    Widget* currentWidget() const { return widgetAt(current_); }
    // The first widget of the page with that control id, or null.
    Widget* find(int controlId) const;

    Page* next() const { return next_; }
    Page* prev() const { return prev_; }
    void setNext(Page* page) { next_ = page; }
    void setPrev(Page* page) { prev_ = page; }

    int pageId() const { return pageId_; }
    Panel* panel() const { return panel_; }

    // Every parameter widget shows the panel's value of its id; then the
    // headphone volume (control_id::Volume), when it exists and is shown.
    void refreshValues();
    // Moves the focus to the widget with that id; false when there is none.
    bool focusControl(int controlId);
    // The first widget in page order whose bounds hold the point, if it is
    // enabled; null otherwise (even when a later widget holds the point).
    Widget* hitTest(int x, int y) const;
    // The first (last) widget that takes the focus has it; false when none does.
    bool focusFirst();
    bool focusLast();
    void focusNext();
    void focusPrev();
    // Enter on the current widget: its activate when it is enabled, else 0.
    int activate();
    void invalidateAll();
    // Every widget draws itself (each decides whether it must).
    void draw(platform::Surface& surface);

    // WidgetContainer
    WidgetHost* widgetHost() const override;
    int containerPageId() const override { return pageId_; }

private:
    void makeFocusPage(Page* page);

    std::array<std::unique_ptr<Widget>, kMaxWidgets> widgets_;
    int current_ = 0;
    int count_ = 0;
    Page* next_ = nullptr;
    Page* prev_ = nullptr;
    int pageId_;
    bool busy_ = false;
    Panel* panel_;
};

} // namespace tarvo
