#pragma once
#include "gateway/access/access_clock.h"
#include "gateway/access/identity.h"

#include <QByteArray>
#include <QHash>
#include <chrono>
#include <optional>

namespace tarvo::gateway {

// The open sessions. A session is a random 256-bit token, handed to the
// client once (as hex text) and kept here only as its BLAKE2b digest, with
// the identity it stands for and the time it expires.
class SessionStore {
public:
    explicit SessionStore(AccessClock clock = steadyAccessClock(), std::chrono::seconds lifetime = kDefaultLifetime);

    static constexpr std::chrono::seconds kDefaultLifetime = std::chrono::hours(12);

    // A new session for `identity`; its token, or empty when no random
    // token could be made.
    QByteArray open(const Identity& identity);

    // The identity of the session of `token`, while it has not expired.
    std::optional<Identity> find(QByteArrayView token) const;

    // Ends the session of `token`; false when there was none.
    bool close(QByteArrayView token);

    std::chrono::seconds lifetime() const { return lifetime_; }

private:
    struct Session {
        Identity identity;
        std::chrono::steady_clock::time_point expires;
    };

    void dropExpired();

    AccessClock clock_;
    std::chrono::seconds lifetime_;
    QHash<QByteArray, Session> sessions_; // by the token's digest
};

} // namespace tarvo::gateway
