#pragma once
#include <string>

class QWidget;

namespace tarvo {

namespace platform {
class SettingsStore;
}

// Where the main window and each block window were when they last closed,
// kept in the settings, and where a window goes when it opens or grows: on
// its screen, a block window beside the main window the first time.
class WindowMemory {
public:
    explicit WindowMemory(platform::SettingsStore& settings) : settings_(settings) {}

    // Moves the main window where it last was (kept on the screen); without
    // a remembered place it stays where the window manager put it.
    void restoreMainWindow(QWidget& main) const;
    void rememberMainWindow(const QWidget& main);
    // A block window, by its title: where it last was, else beside the main window.
    void placeBlockWindow(QWidget& block, const std::string& title, const QWidget* main) const;
    void rememberBlockWindow(const QWidget& block, const std::string& title);
    // After a change of size (a zoom), a shown window is moved back onto its screen.
    static void keepOnItsScreen(QWidget& window);

private:
    bool restore(QWidget& window, const std::string& key) const;
    void remember(const QWidget& window, const std::string& key);

    platform::SettingsStore& settings_;
};

} // namespace tarvo
