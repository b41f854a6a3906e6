#pragma once
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>

#include "app/panel_session_port.h"
#include "app/shell.h"
#include "soak/step_failures.h"

namespace tarvo::soak {

// The program's shell offscreen, in a folder of its own (settings, an empty
// connection file), with its message boxes counted instead of shown. A
// session is opened the way the connect flow opens it (the panel's session
// port), lives in the main loop with the panel's pages, timers and meter
// refresh, and ends by the menu's Disconnect.
class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Whether the shell's windows could be made.
    bool start();
    // Connect and login, then the main loop until the login's event has been
    // handled; false, with the failure noted, otherwise.
    bool open(const std::string& target, const std::string& password, StepFailures& failures);
    // The main loop for ms milliseconds.
    void runFor(int ms);
    // Whether the link is still in its session (not lost, not closed).
    bool sessionUp();
    // The menu's Disconnect; the failure is noted when the link stays connected.
    void close(StepFailures& failures);
    // Message boxes the shell asked for (none is expected in a soak).
    long messages() const { return messages_; }

private:
    // The main loop until done() or limitMs; whether done() came true.
    bool runUntil(const std::function<bool()>& done, int limitMs);

    QTemporaryDir folder_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<PanelSessionPort> port_;
    long messages_ = 0;
};

} // namespace tarvo::soak
