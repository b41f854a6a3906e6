/*
 * Runs a connection attempt from the password to the final message. connectByName and reconnect
 * both end in attempt, which blocks in openSession while the window's ticks and its Cancel button
 * run. These three race for attemptResult_: whoever replaces kPending first decides the outcome,
 * and attempt undoes the session if it lost. current_ and sessionPassword_ outlive the attempt so
 * that reconnect can repeat it.
 */
#include "connection/connect_flow.h"

#include <algorithm>

#include "connection/connect_messages.h"
#include "connection/connect_ui.h"
#include "connection/connection_database.h"
#include "connection/connection_target.h"
#include "connection/session_port.h"
#include "link/result_codes.h"

namespace tarvo {
namespace {

// Overwrites the characters first, since clear() alone need not erase them from the buffer.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

} // namespace

ConnectFlow::ConnectFlow(SessionPort& session, ConnectUi& ui) : session_(session), ui_(ui) {}

ConnectFlow::~ConnectFlow() {
    forgetSessionPassword();
    if (current_) wipe(current_->password);
}

void ConnectFlow::forgetSessionPassword() { wipe(sessionPassword_); }

// Replaces only copies that hold a password; an empty one stays empty, so a typed password does
// not turn into a stored one. newPassword must not view either copy, because each is wiped before
// it is assigned.
void ConnectFlow::passwordChanged(std::string_view newPassword) {
    for (std::string* kept : {current_ ? &current_->password : nullptr, &sessionPassword_}) {
        if (!kept || kept->empty()) continue;
        wipe(*kept);
        kept->assign(newPassword);
    }
}

int ConnectFlow::connectByName(const ConnectionDatabase& database, std::string_view name) {
    if (current_) wipe(current_->password);
    const ConnectionEntry* entry = database.find(name);
    if (!entry) {
        // With no current entry, reconnect answers InvalidArgument until a later connectByName
        // finds one.
        current_.reset();
        return 0;
    }
    current_ = *entry;
    // Must come before the attempt: a password typed for the previous entry would otherwise be
    // offered to this one by reconnect.
    forgetSessionPassword();
    attempt(*current_, std::nullopt, Mode::Interactive);
    return 1;
}

int32_t ConnectFlow::reconnect() {
    if (!current_) return result::InvalidArgument;
    // A stored password goes before the one kept from the last session. The check below keeps an
    // empty one out of attempt, which would open the Password dialog.
    std::string password = current_->password.empty() ? sessionPassword_ : current_->password;
    if (password.empty()) return result::InvalidArgument;
    const int32_t r = attempt(*current_, std::move(password), Mode::Quiet);
    return r;
}

void ConnectFlow::cancel() {
    int32_t expected = ConnectingAnimation::kPending;
    // Fails once a result, a time-out or an earlier cancel has been stored, so a late or second
    // click does nothing.
    if (!attemptResult_.compare_exchange_strong(expected, result::Cancelled)) return;
    session_.cancelAttempt();
    ui_.closeConnecting();
}

int32_t ConnectFlow::attempt(const ConnectionEntry& entry, std::optional<std::string> given, Mode mode) {
    const bool quiet = mode == Mode::Quiet;
    lastTimedOut_ = false;
    // Has to be pending before the window opens: Cancel can come from then on, and a result left
    // from the last attempt would make both cancel and the first tick treat this one as over.
    attemptResult_.store(ConnectingAnimation::kPending);
    ui_.openConnecting(connect_text::reaching(entry.name, shownTarget(entry)), [this] { cancel(); });

    std::string password = given ? std::move(*given) : entry.password;
    if (password.empty()) {
        std::optional<std::string> typed = ui_.askPassword();
        // Cancel in the Connecting window may have been pressed while the dialog was open; a
        // password typed after that is dropped.
        if (!typed || attemptResult_.load() != ConnectingAnimation::kPending) {
            // Cancelled: no attempt; the session result stays as it was.
            if (typed) wipe(*typed);
            ui_.closeConnecting();
            return session_.sessionResult();
        }
        password = std::move(*typed);
    }
    const std::string target = connectionTarget(entry);

    session_.setSessionResult(ConnectingAnimation::kPending);
    ConnectingAnimation animation(attemptResult_, steps_);
    // The ticks hold a reference to the local animation, so closeConnecting has to stop them
    // before attempt returns. With 59 steps of 500 ms, ticks 1 to 58 show icons and tick 59 gives
    // up at 29.5 s.
    ui_.startTicks(
        [this, &animation, quiet] {
            switch (animation.tick()) {
            case ConnectingAnimation::Step::ShowIcon: ui_.showConnectingIcon(animation.icon()); break;
            case ConnectingAnimation::Step::Done: ui_.closeConnecting(); break;
            case ConnectingAnimation::Step::TimedOut:
                // Given up: the link stops too instead of running out its own limits.
                session_.cancelAttempt();
                ui_.closeConnecting();
                session_.setSessionResult(result::Timeout);
                lastTimedOut_ = true;
                if (!quiet) ui_.showMessage(connect_text::kTimeout);
                break;
            }
        },
        ConnectingAnimation::kStepMs);

    const int32_t code = session_.openSession(target, password, entry.modemInit);
    int32_t decided = ConnectingAnimation::kPending;
    // On failure decided receives the value that won, Timeout or Cancelled, which the branch below
    // tells apart.
    const bool ours = attemptResult_.compare_exchange_strong(decided, code);
    ui_.closeConnecting();

    if (!ours) {
        // The window gave up and said so, or the user cancelled: whatever
        // came of connect and login is undone without a further word.
        const bool transportOpen = session_.connectResult() == result::Ok;
        // The login may have gone through although the attempt was given up, so log out before the
        // transport closes. UnsupportedStyle counts too, as it is found only after the unit
        // accepted the login.
        if (transportOpen && (code == result::Ok || code == result::UnsupportedStyle || session_.loginAccepted()))
            session_.logout();
        if (transportOpen) session_.disconnect();
        wipe(password);
        // The tick that timed out has already set the session result and shown any message; a
        // cancel set neither, so its result is stored below.
        if (decided != result::Cancelled) return result::Timeout;
        session_.setSessionResult(result::Cancelled);
        return result::Cancelled;
    }
    if (code == result::Ok) {
        // The session-up event sets the session result to 0.
        sessionPassword_ = std::move(password);
        return code;
    }
    wipe(password);
    session_.setSessionResult(code);
    // Connected, an invalid argument can only be the password the login refused.
    const bool passwordRefused = code == result::InvalidArgument && session_.connectResult() == result::Ok;
    // Put together before the logout and disconnect below, so that it describes the session as the
    // attempt left it.
    std::string message =
        passwordRefused
            ? std::string(connect_text::kPasswordNotSendable)
            : connect_text::withCause(connect_text::forResult(code, session_.supportedStyles(), session_.unitStyle()),
                                      session_.connectFailure());
    // Only a serial entry has a local port to explain; the explanation follows after a blank line.
    if (code == result::Refused && !entry.useEthernet && portProblem_) {
        if (const std::string why = portProblem_(entry); !why.empty()) message += "\n\n" + why;
    }
    if (session_.connectResult() == result::Ok) {
        // The unit had accepted the login when only the style was wrong.
        if (code == result::UnsupportedStyle) session_.logout();
        session_.disconnect();
    }
    if (!quiet) ui_.showMessage(message);
    return code;
}

} // namespace tarvo
