/*
 * Opens a session through the panel's link in two steps, connect and then login, stopping at the
 * first that fails. The panel is given the connect result, while lastOpen_ keeps the outcome of
 * the whole attempt. The link is fetched anew in each method that needs it and may be null, in
 * which case the simple calls do nothing or return an empty value.
 */
#include "app/panel_session_port.h"

#include "app/support_log.h"
#include "connection/connect_messages.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"

namespace tarvo {

int32_t PanelSessionPort::openSession(std::string_view target, std::string_view password, std::string_view modemInit) {
    if (log_) log_->write("connect attempt: " + std::string(target));
    Link* link = panel_.link();
    if (!link) {
        panel_.setConnectResult(result::NoSession);
        lastOpen_ = result::NoSession;
        logResult("connect failed", target, lastOpen_);
        return result::NoSession;
    }
    const int32_t connected = link->connect(target, modemInit);
    panel_.setConnectResult(connected);
    lastOpen_ = connected;
    if (connected != result::Ok) {
        logResult("connect failed", target, connected);
        return connected;
    }
    // Cancelled as the connect ended: no password goes out.
    if (link->attemptCancelled()) {
        // The panel keeps the Ok of the connect, so a later resetSession still sees an open
        // transport and disconnects it.
        lastOpen_ = result::Cancelled;
        return lastOpen_;
    }
    // The login result is returned and kept in lastOpen_, but not handed to the panel here;
    // setSessionResult is the way to do that.
    lastOpen_ = link->login(password);
    // Called for success too: for Ok, logResult ignores the step's words and writes "connected".
    logResult("login failed", target, lastOpen_);
    return lastOpen_;
}

// The words the user is shown for the code, on one line; never the password.
void PanelSessionPort::logResult(std::string_view step, std::string_view target, int32_t code) {
    if (!log_) return;
    if (code == result::Ok) {
        log_->write("connected: " + std::string(target));
        return;
    }
    std::string why = connect_text::forResult(code, supportedStyles(), unitStyle());
    for (char& c : why)
        if (c == '\n') c = ' ';
    log_->write(std::string(step) + ": " + std::string(target) + ": " + why + " (code " + std::to_string(code) + ")");
}

void PanelSessionPort::resetSession(bool logout) {
    // Both results are read before showOffLine, so what the panel does to them there cannot change
    // which link calls the callback makes.
    const bool sessionOpen = panel_.sessionResult() == result::Ok;
    const bool transportOpen = panel_.connectResult() == result::Ok;
    panel_.showOffLine([&] {
        Link* link = panel_.link();
        if (!link) {
            return;
        }
        // Logout comes before disconnect because it needs the transport still open.
        if (logout && sessionOpen) {
            link->logout();
        }
        if (transportOpen) {
            link->disconnect();
        }
    });
}

int32_t PanelSessionPort::connectResult() const { return panel_.connectResult(); }

int32_t PanelSessionPort::sessionResult() const { return panel_.sessionResult(); }

void PanelSessionPort::setSessionResult(int32_t result) { panel_.setSessionResult(result); }

void PanelSessionPort::logout() {
    if (Link* link = panel_.link()) link->logout();
}

void PanelSessionPort::disconnect() {
    if (Link* link = panel_.link()) link->disconnect();
}

void PanelSessionPort::cancelAttempt() {
    if (Link* link = panel_.link()) link->cancelAttempt();
}

ConnectFailure PanelSessionPort::connectFailure() const {
    Link* link = panel_.link();
    return link ? link->lastConnectFailure() : ConnectFailure{};
}

bool PanelSessionPort::loginAccepted() const {
    Link* link = panel_.link();
    return link && link->loginAccepted();
}

std::string PanelSessionPort::unitStyle() const {
    Link* link = panel_.link();
    return link ? link->unitStyle() : std::string();
}

std::vector<std::string> PanelSessionPort::supportedStyles() const {
    return {Link::kSupportedStyles.begin(), Link::kSupportedStyles.end()};
}

} // namespace tarvo
