#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "connection/connecting_animation.h"
#include "connection/connection_entry.h"

namespace tarvo {

class ConnectUi;
class ConnectionDatabase;
class SessionPort;

// Turns a saved connection into a session: finds the entry, asks for the
// password when none is stored, forms the target, shows "Connecting..."
// while connect and login run, and reports failures.
class ConnectFlow {
public:
    ConnectFlow(SessionPort& session, ConnectUi& ui);
    ~ConnectFlow();

    // 0 when no entry has that name (nothing else happens), else 1 once
    // the attempt is over, whatever its outcome. Main thread.
    int connectByName(const ConnectionDatabase& database, std::string_view name);

    // A copy of the entry the last connectByName found (none when not
    // found): it stays valid when the database is reloaded or replaced.
    const std::optional<ConnectionEntry>& currentConnection() const { return current_; }
    std::string currentConnectionName() const { return current_ ? current_->name : std::string(); }

    // Another attempt with the current connection and the password of its
    // last session, without the Password dialog and without messages (the
    // "Connecting..." window is shown). The attempt's result code; -6 when
    // there is no connection or no password to try.
    int32_t reconnect();
    // Forgets the password kept for reconnect (the user disconnected).
    void forgetSessionPassword();
    // The unit takes newPassword from now on (a password change it
    // confirmed): the current connection and reconnect use it.
    void passwordChanged(std::string_view newPassword);

    // For tests: fewer animation steps.
    void setAnimationSteps(int steps) { steps_ = steps; }
    // What more to say when a serial entry's port could not be opened (for
    // example that the user lacks the group owning the device); empty: nothing.
    void setPortProblem(std::function<std::string(const ConnectionEntry&)> explain) {
        portProblem_ = std::move(explain);
    }
    // For tests: the time-out's share of the last attempt.
    bool lastAttemptTimedOut() const { return lastTimedOut_; }

private:
    enum class Mode { Interactive, Quiet };
    // The Connecting window's Cancel: ends the pending attempt at once.
    void cancel();
    int32_t attempt(const ConnectionEntry& entry, std::optional<std::string> password, Mode mode);

    SessionPort& session_;
    ConnectUi& ui_;
    std::optional<ConnectionEntry> current_;
    std::function<std::string(const ConnectionEntry&)> portProblem_;
    std::string sessionPassword_;
    std::atomic<int32_t> attemptResult_{ConnectingAnimation::kPending};
    int steps_ = ConnectingAnimation::kSteps;
    bool lastTimedOut_ = false;
};

} // namespace tarvo
