// The waits of the command handlers: replies, records, releasing the reader.
#include <algorithm>

#include "link/link.h"
#include "link/link_timing.h"

namespace tarvo {

bool Link::matchAhead(std::string_view text, int64_t deadlineMs) {
    const int n = static_cast<int>(text.size());
    if (text.size() >= static_cast<size_t>(ReceiveRing::kSize)) return false;
    if (!ring_.fill(1, 0, deadlineMs)) return false;
    int compared = 0;
    int position = ring_.readPosition();
    while (compared < n) {
        // The unit's bytes may come in pieces, and the text may wrap in the ring.
        if (!ring_.fill(compared + 1, n, deadlineMs) || !isConnected()) return false;
        const int run = std::min(ring_.runEnd(position) - position, n - compared);
        const uint8_t* bytes = ring_.storage() + position;
        for (int k = 0; k < run; ++k) {
            if (bytes[k] != static_cast<uint8_t>(text[static_cast<size_t>(compared + k)])) return false;
        }
        compared += run;
        position = (position + run) % ReceiveRing::kSize;
    }
    ring_.skip(n);
    return true;
}

namespace {

// One wait on lineReady lasts a short slice at most, so that a lost link
// ends the wait at once.
int waitSlice(int64_t left) { return static_cast<int>(std::clamp<int64_t>(left, 0, link_timing::kStopCheck)); }

} // namespace

bool Link::waitEndsForLostLink(OnLinkLost onLost) const {
    return attemptCancelled() || linkLost() || (onLost == OnLinkLost::GiveUp && readsFailing());
}

int32_t Link::awaitReply(std::span<const ExpectedReply> replies, int timeoutMs, OnLinkLost onLost) {
    if (replies.empty()) return result::InvalidArgument;
    const int64_t deadline = clock().nowMs() + timeoutMs;
    for (int64_t left = timeoutMs; left > 0 && !waitEndsForLostLink(onLost); left = deadline - clock().nowMs()) {
        if (!clock().waitFor(lineReady_, waitSlice(left))) continue;
        for (const ExpectedReply& reply : replies) {
            if (matchAhead(reply.text, deadline)) {
                setPhase(ReplyPhase::Working);
                return reply.result;
            }
        }
        lineDone_.set();
        if (!isConnected()) break; // the reader has ended: nothing more can come
    }
    return endWait(onLost);
}

int32_t Link::awaitRecord(int timeoutMs, OnLinkLost onLost) {
    const int64_t deadline = clock().nowMs() + timeoutMs;
    for (;;) {
        const int64_t left = std::max<int64_t>(deadline - clock().nowMs(), 0);
        if (clock().waitFor(lineReady_, waitSlice(left))) return result::Ok;
        if (left == 0 || waitEndsForLostLink(onLost)) return endWait(onLost);
    }
}

int32_t Link::endWait(OnLinkLost onLost) {
    // A reader that stopped just now is let go, so it never stays stopped.
    SharedLock::Exclusive hold(handshakeLock_);
    setPhase(ReplyPhase::Working);
    if (lineReady_.tryWait()) lineDone_.set();
    if (attemptCancelled()) return result::Cancelled;
    // A link declared lost (silent, or the modem's carrier gone) refuses
    // everything; a connection the login or logout found closed is a lost link.
    if (linkLost()) return result::Refused;
    if (onLost == OnLinkLost::GiveUp && readsFailing()) return result::LinkLost;
    return result::Timeout;
}

bool Link::releaseReader() {
    setPhase(ReplyPhase::Release);
    lineDone_.set();
    const int64_t deadline = clock().nowMs() + link_timing::kReleaseReader;
    while (clock().nowMs() < deadline && isConnected()) {
        if (clock().waitFor(lineReady_, link_timing::kStopCheck)) return true;
    }
    // The reader was not stopped: take back what was set for it, so that its
    // next stop is not passed and no stale lineReady is seen later.
    SharedLock::Exclusive hold(handshakeLock_);
    if (lineReady_.tryWait()) return true;
    if (phase() == ReplyPhase::Release) setPhase(ReplyPhase::Working);
    lineDone_.reset();
    return false;
}

} // namespace tarvo
