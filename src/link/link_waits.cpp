// The waits of the command handlers: replies, records, releasing the reader.
#include <algorithm>

#include "link/link.h"
#include "link/link_timing.h"
#include "platform/tick_clock.h"

namespace tarvo {

bool Link::matchAhead(std::string_view text, int64_t deadlineMs)
{
    const int n = static_cast<int>(text.size());
    if (text.size() >= static_cast<size_t>(ReceiveRing::kSize))
        return false;
    if (!ring_.fill(1, 0, deadlineMs))
        return false;
    int compared = 0;
    int position = ring_.readPosition();
    while (compared < n) {
        // The unit's bytes may come in pieces, and the text may wrap in the ring.
        if (!ring_.fill(compared + 1, n, deadlineMs) || !isConnected())
            return false;
        const int run = std::min(ring_.runEnd(position) - position, n - compared);
        const uint8_t* bytes = ring_.storage() + position;
        for (int k = 0; k < run; ++k) {
            if (bytes[k] != static_cast<uint8_t>(text[static_cast<size_t>(compared + k)]))
                return false;
        }
        compared += run;
        position = (position + run) % ReceiveRing::kSize;
    }
    ring_.skip(n);
    return true;
}

namespace {

// How long one wait on lineReady lasts: all of what is left, or a short slice
// when the wait also watches for a closed connection.
int waitSlice(int64_t left, OnLinkLost onLost)
{
    return static_cast<int>(onLost == OnLinkLost::GiveUp ? std::min<int64_t>(left, link_timing::kStopCheck) : left);
}

} // namespace

int32_t Link::awaitReply(std::span<const ExpectedReply> replies, int timeoutMs, OnLinkLost onLost)
{
    if (replies.empty())
        return result::InvalidArgument;
    const auto lost = [&] { return onLost == OnLinkLost::GiveUp && readsFailing(); };
    const int64_t deadline = platform::tickMs() + timeoutMs;
    for (int64_t left = timeoutMs; left > 0 && !lost(); left = deadline - platform::tickMs()) {
        if (!lineReady_.waitFor(waitSlice(left, onLost)))
            continue;
        for (const ExpectedReply& reply : replies) {
            if (matchAhead(reply.text, deadline)) {
                setPhase(ReplyPhase::Working);
                return reply.result;
            }
        }
        lineDone_.set();
        if (!isConnected())
            break; // the reader has ended: nothing more can come
    }
    return endWait(lost());
}

int32_t Link::awaitRecord(int timeoutMs, OnLinkLost onLost)
{
    const auto lost = [&] { return onLost == OnLinkLost::GiveUp && readsFailing(); };
    const int64_t deadline = platform::tickMs() + timeoutMs;
    for (;;) {
        const int64_t left = std::max<int64_t>(deadline - platform::tickMs(), 0);
        if (lineReady_.waitFor(waitSlice(left, onLost)))
            return result::Ok;
        if (const bool gone = lost(); left == 0 || gone)
            return endWait(gone);
    }
}

int32_t Link::endWait(bool lost)
{
    // A reader that stopped just now is let go, so it never stays stopped.
    SharedLock::Exclusive hold(handshakeLock_);
    setPhase(ReplyPhase::Working);
    if (lineReady_.tryWait())
        lineDone_.set();
    return lost ? result::LinkLost : result::Timeout;
}

bool Link::releaseReader()
{
    setPhase(ReplyPhase::Release);
    lineDone_.set();
    const int64_t deadline = platform::tickMs() + link_timing::kReleaseReader;
    while (platform::tickMs() < deadline && isConnected()) {
        if (lineReady_.waitFor(link_timing::kStopCheck))
            return true;
    }
    // The reader was not stopped: take back what was set for it, so that its
    // next stop is not passed and no stale lineReady is seen later.
    SharedLock::Exclusive hold(handshakeLock_);
    if (lineReady_.tryWait())
        return true;
    if (phase() == ReplyPhase::Release)
        setPhase(ReplyPhase::Working);
    lineDone_.reset();
    return false;
}

} // namespace tarvo
