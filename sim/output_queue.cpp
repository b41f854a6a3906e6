#include "sim/output_queue.h"

#include <algorithm>

namespace tarvo::sim {

void OutputQueue::push(OutputPiece piece) {
    if (!pieces_.empty() && piece.due < pieces_.back().due) piece.due = pieces_.back().due; // keep the order
    pendingBytes_ += piece.bytes.size();
    pieces_.push_back(std::move(piece));
}

void OutputQueue::clear() {
    pieces_.clear();
    offset_ = 0;
    pendingBytes_ = 0;
}

void OutputQueue::refill(std::int64_t now) {
    if (rate_ <= 0) return;
    if (lastRefill_ < 0) lastRefill_ = now;
    credit_ += static_cast<double>(now - lastRefill_) * rate_ / 1000.0;
    lastRefill_ = now;
    const double cap = burst_ > 0 ? burst_ : std::max(16.0, rate_ / 50.0);
    credit_ = std::min(credit_, cap);
}

bool OutputQueue::ready(std::int64_t now) const {
    if (pieces_.empty() || pieces_.front().due > now) return false;
    if (rate_ <= 0) return true;
    const double credit = credit_ + static_cast<double>(now - (lastRefill_ < 0 ? now : lastRefill_)) * rate_ / 1000.0;
    return credit >= 1.0;
}

std::int64_t OutputQueue::nextDue(std::int64_t now) const {
    if (pieces_.empty()) return -1;
    if (pieces_.front().due > now) return pieces_.front().due;
    // Waits about one byte's time; above 1000 bytes a second the division gives 0, hence the
    // minimum of 1 ms.
    if (rate_ > 0 && !ready(now)) return now + std::max<std::int64_t>(1, 1000 / rate_);
    return now;
}

bool OutputQueue::drain(std::int64_t now, const Writer& write) {
    refill(now);
    while (!pieces_.empty() && pieces_.front().due <= now) {
        OutputPiece& p = pieces_.front();
        std::size_t want = p.bytes.size() - offset_;
        if (rate_ > 0) {
            if (credit_ < 1.0) return true;
            want = std::min<std::size_t>(want, static_cast<std::size_t>(credit_));
        }
        // Logged once, at the first attempt to write, however many writes the piece takes.
        if (!p.logged && transcript_) {
            p.logged = true;
            switch (p.kind) {
            case OutputPiece::Kind::Line: transcript_->lineOut(p.text); break;
            case OutputPiece::Kind::Record: transcript_->recordOut(p.recordType, p.text, p.bad); break;
            case OutputPiece::Kind::Garbage: transcript_->bytesOut(p.bytes); break;
            }
        }
        const long n = write(p.bytes.data() + offset_, want);
        // A negative count is a failure and ends the drain with false; zero means nothing was
        // taken, and the rest stays queued.
        if (n < 0) return false;
        if (n == 0) return true;
        if (rate_ > 0) credit_ -= static_cast<double>(n);
        offset_ += static_cast<std::size_t>(n);
        pendingBytes_ -= static_cast<std::size_t>(n);
        if (offset_ >= p.bytes.size()) {
            pieces_.pop_front();
            offset_ = 0;
        }
    }
    return true;
}

} // namespace tarvo::sim
