#include "gateway/access/login_throttle.h"

#include <algorithm>

namespace tarvo::gateway {

namespace {

// Keys are forgotten this long after their last failure; the table is swept
// once it holds this many keys, so that guessing with ever new names or
// addresses cannot make it grow without end.
constexpr std::chrono::hours kForgetAfter{1};
constexpr qsizetype kSweepAtKeys = 4096;
constexpr int kLongestDoubling = 16;

} // namespace

LoginThrottle::LoginThrottle(AccessClock clock) : clock_(std::move(clock)) {}

std::chrono::milliseconds LoginThrottle::waitFor(const QString& key) const {
    const auto it = failures_.constFind(key);
    if (it == failures_.cend()) return std::chrono::milliseconds::zero();
    const auto now = clock_();
    if (now >= it->blockedUntil) return std::chrono::milliseconds::zero();
    return std::chrono::ceil<std::chrono::milliseconds>(it->blockedUntil - now);
}

void LoginThrottle::recordFailure(const QString& key) {
    if (failures_.size() >= kSweepAtKeys) forgetOld();
    const auto now = clock_();
    Failures& entry = failures_[key];
    ++entry.count;
    entry.last = now;
    if (entry.count >= kFreeFailures) {
        const int doublings = std::min(entry.count - kFreeFailures, kLongestDoubling);
        const auto wait = std::min<std::chrono::seconds>(kFirstWait * (1LL << doublings), kLongestWait);
        entry.blockedUntil = now + wait;
    }
}

void LoginThrottle::recordSuccess(const QString& key) { failures_.remove(key); }

void LoginThrottle::forgetOld() {
    const auto now = clock_();
    failures_.removeIf([now](const auto& entry) {
        return now >= entry.value().blockedUntil && now - entry.value().last >= kForgetAfter;
    });
}

} // namespace tarvo::gateway
