#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// What the connect flow shows: the "Connecting..." window with its icon,
// the Password dialog and the connection messages. All on the main thread.
class ConnectUi {
public:
    virtual ~ConnectUi() = default;
    // The modeless "Connecting..." window, owned by the main window, naming
    // where the attempt goes; its Cancel button calls cancel (which may
    // close the window).
    virtual void openConnecting(std::string_view target, std::function<void()> cancel) = 0;
    // From now until closeConnecting, tick is called every stepMs (the
    // window's timer, which runs while the main thread waits for the link).
    virtual void startTicks(std::function<void()> tick, int stepMs) = 0;
    virtual void showConnectingIcon(int iconId) = 0;
    // Stops the ticks and closes the window; may be called from a tick.
    virtual void closeConnecting() = 0;
    // The Password dialog: the typed text, or nothing on Cancel.
    virtual std::optional<std::string> askPassword() = 0;
    // A message box owned by the main window, caption "Connect", OK button.
    virtual void showMessage(std::string_view text) = 0;
};

} // namespace tarvo
