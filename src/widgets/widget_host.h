#pragma once
#include <string>

namespace tarvo {

// The unit's date and time as the link last reported them; every item the
// link does not know is 1.
struct UnitDateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 1;
    int minute = 1;
    int second = 1;
};

// How a page is reached: by a main-menu button, or directly (a Return
// button, a reset, the program itself). Reached from the menu, a page
// without a Return button hands the focus to the base strip.
enum class PageEntry { Direct, FromMenu };

// What widgets need from the front panel. The Panel implements it; a
// widget reaches it through the page that holds it (WidgetContainer).
class WidgetHost {
public:
    virtual ~WidgetHost() = default;

    // The Panel's setValue: a position the user chose, sent to the unit.
    // Returns the link's result (0 on success).
    virtual int setValue(int controlId, int position) = 0;

    // The panel message box. `text` is the message (for kind 500 the entry,
    // in and out); `title` may be null. Returns the activated button's id
    // (1 OK, 2 Cancel, 6 Yes, 7 No), or 2 when a box is already open.
    virtual int messageBox(std::string& text, const char* title, int kind, int secondDefault) = 0;

    // Shows the page with this id (a main-menu button's own id).
    virtual void goToPage(int pageId, PageEntry entry) = 0;

    // Button 609 is usable: every page but the main menu is shown.
    virtual bool mainMenuButtonShown() const = 0;

    // The unit's date and time from the link's store.
    virtual UnitDateTime unitDateTime() = 0;

    // A confirmed time: the Panel's clock becomes h:m:s (0 to 23) and the
    // status line's clock text is refreshed.
    virtual void setClock(int hour, int minute, int second) = 0;

    // Link::setTime and Link::setDate: the unit is sent its new clock.
    virtual int setTime(int hour, int minute, int second) = 0;
    virtual int setDate(int year, int month, int day) = 0;

    // Closes the trigger script editor window if it is open.
    virtual void closeScriptEditor() = 0;
};

} // namespace tarvo
