#pragma once
// Bytes waiting to go to the client: each piece with the earliest time it may
// leave (for the reply-delay fault) and, for a serial line, a byte rate as the
// line speed allows. Pieces are logged to the transcript when they start to leave.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "sim/transcript.h"

namespace tarvo::sim {

struct OutputPiece {
    enum class Kind { Line, Record, Garbage };
    Kind kind = Kind::Line;
    std::string bytes; // what goes on the wire
    std::string text;  // a line's text, a record's payload
    int recordType = 0;
    bool bad = false;
    std::int64_t due = 0; // ms
    bool logged = false;
};

class OutputQueue {
public:
    // Returns bytes written, 0 when the peer cannot take more now, -1 on failure.
    using Writer = std::function<long(const char*, std::size_t)>;

    void setTranscript(Transcript* t) { transcript_ = t; }
    void setByteRate(int bytesPerSecond) { rate_ = bytesPerSecond; }
    // At most this many bytes leave at once after a pause (0: as the rate allows).
    void setBurstLimit(int bytes) { burst_ = bytes; }

    void push(OutputPiece piece);
    void clear();
    bool empty() const { return pieces_.empty(); }
    std::size_t pendingBytes() const { return pendingBytes_; }

    // Writes what may leave by now. Returns false when the writer failed.
    bool drain(std::int64_t now, const Writer& write);
    // Whether a piece may leave now (the caller then waits for the peer to be writable).
    bool ready(std::int64_t now) const;
    // The next time something may leave, when not ready now; -1 when nothing waits.
    std::int64_t nextDue(std::int64_t now) const;

private:
    void refill(std::int64_t now);
    std::deque<OutputPiece> pieces_;
    std::size_t offset_ = 0; // bytes of the front piece already written
    std::size_t pendingBytes_ = 0;
    Transcript* transcript_ = nullptr;
    int rate_ = 0; // bytes per second, 0 unlimited
    int burst_ = 0;
    double credit_ = 0;
    std::int64_t lastRefill_ = -1;
};

} // namespace tarvo::sim
