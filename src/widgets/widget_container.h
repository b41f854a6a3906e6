#pragma once

namespace tarvo {

class WidgetHost;

// The page a widget belongs to, as the widget sees it. The Panel's Page
// implements it and sets itself on every widget it adds.
class WidgetContainer {
public:
    virtual ~WidgetContainer() = default;

    // The panel the page belongs to; null when it has none.
    virtual WidgetHost* widgetHost() const = 0;

    // The control table page id it was built from (0 for a message box page).
    virtual int containerPageId() const = 0;
};

} // namespace tarvo
