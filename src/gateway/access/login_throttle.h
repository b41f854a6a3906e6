#pragma once
#include "gateway/access/access_clock.h"

#include <QHash>
#include <QString>
#include <chrono>

namespace tarvo::gateway {

// Slows down password guessing. Failed logins are counted per key (a peer
// address, a user name); after kFreeFailures failures in a row the key must
// wait kFirstWait before its next try, and each further failure doubles the
// wait, up to kLongestWait. A success clears the key.
class LoginThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr std::chrono::seconds kFirstWait{5};
    static constexpr std::chrono::seconds kLongestWait{15 * 60};

    explicit LoginThrottle(AccessClock clock = steadyAccessClock());

    // How long `key` must still wait before a try (zero when it may try now).
    std::chrono::milliseconds waitFor(const QString& key) const;

    void recordFailure(const QString& key);
    void recordSuccess(const QString& key);

private:
    struct Failures {
        int count = 0;
        std::chrono::steady_clock::time_point blockedUntil;
        std::chrono::steady_clock::time_point last;
    };

    void forgetOld();

    AccessClock clock_;
    QHash<QString, Failures> failures_;
};

} // namespace tarvo::gateway
