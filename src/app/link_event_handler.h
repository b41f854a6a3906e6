#pragma once
#include <cstdint>

namespace tarvo {

class Panel;
class ShellServices;

// The main thread's side of the link's events: connected (1027), meters
// (1028), value (1029), presets (1030), clock (1031), dayparts (1032), link
// lost (1036) and triggers (1037), each turned into changes of the panel,
// the windows, the menus and the settings. Other ids change nothing.
class LinkEventHandler {
public:
    LinkEventHandler(Panel& panel, ShellServices& shell);

    int handle(int32_t id, int64_t first, int64_t second);

    // Every meter widget gets its reading; without a connection (a reading
    // of −1) the meters keep what they show.
    void showMeters();
    // "Preset: <name>" (with " *" when modified) on the status line.
    void showPresetStatus();

private:
    void connected(int64_t first, int64_t second);
    void value(int64_t first, int64_t second);
    void presets();
    void clock();
    void linkLost(int64_t second);

    Panel& panel_;
    ShellServices& shell_;
};

} // namespace tarvo
