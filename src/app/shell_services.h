#pragma once
#include <string>
#include <string_view>

namespace tarvo {

// What the link event handler and the menu commands need from the main
// window and its surroundings. The Qt shell implements it; tests use a fake.
class ShellServices {
public:
    virtual ~ShellServices() = default;
    virtual void setTitle(std::string_view title) = 0;
    // A message box owned by the main window with an OK button.
    virtual void showMessage(std::string_view text, std::string_view caption) = 0;
    // The lost link's message: a message box, or a note that waits for no one
    // when the link is about to be tried again by itself.
    virtual void showLostLink(std::string_view text, std::string_view caption) { showMessage(text, caption); }
    // The menu's enabling after a connection (false) or a disconnection (true).
    virtual void updateMenus(bool disconnected) = 0;
    // The disconnected state: title, panel reset, menus, redraw.
    virtual void showDisconnected(bool logoutFirst) = 0;
    // Name of the saved connection of the session (empty when none).
    virtual std::string currentConnectionName() const = 0;
    // Stores "Last Connection"; false when the store cannot be written.
    virtual bool storeLastConnection(std::string_view name) = 0;
    // Timer 1007 of the meters pane restarted with 500 ms.
    virtual void restartScheduleTimer() = 0;
    // Trigger reports: an open trigger script editor refills itself.
    virtual void notifyTriggerEditors() = 0;
    // The preset file texts remembered from an offline load are emptied.
    virtual void clearFilePreset() = 0;
    // The lost link was shown and the window is disconnected.
    virtual void connectionLost() = 0;
};

} // namespace tarvo
