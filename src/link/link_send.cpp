// Sending command lines.
#include <string>

#include "link/link.h"
#include "link/link_timing.h"
#include "platform/tick_clock.h"

namespace tarvo {

namespace {

constexpr int64_t kMicrosecondsPerMs = 1000;

} // namespace

bool Link::writeAll(const uint8_t* bytes, size_t count) {
    Transport* const target = transport_ ? transport_.get() : streamSource_;
    const int64_t deadline = clock().nowMs() + link_timing::kSendLimit;
    while (count > 0) {
        if (!target || !isConnected()) return false;
        size_t written = 0;
        if (!target->write(bytes, count, written)) return false;
        if (written == 0) {
            if (clock().nowMs() >= deadline) return false;
            platform::sleepMs(1);
            continue;
        }
        bytes += written;
        count -= written;
    }
    return true;
}

int32_t Link::sendFormatted(BlankLines blank, std::string_view format, std::span<const LineArg> args) {
    // Held through the pause and all writes, so that lines sent from different threads cannot mix
    // in sendBuffer_ or on the wire.
    std::lock_guard hold(sendMutex_);
    const int32_t formatted = formatLine(sendBuffer_, format, args);
    if (formatted != result::Ok) return formatted;
    // This comes before the connection test, so a line that formats to nothing gives Ok even
    // without a link.
    if (sendBuffer_.empty()) return result::Ok;
    if ((!transport_ && !streamSource_) || !isConnected() || linkLost()) return result::Refused;
    // Measured to the microsecond: a tick of whole milliseconds would let
    // the pause come out up to 1 ms short.
    platform::sleepUntilUs(lastSendEnd_ + sendPacingMs_.load() * kMicrosecondsPerMs);
    sendBuffer_ += "\r\n";
    bool ok = writeAll(reinterpret_cast<const uint8_t*>(sendBuffer_.data()), sendBuffer_.size());
    static constexpr uint8_t kBlank[] = {'\r', '\n', '\r', '\n', '\r', '\n'};
    if (ok && blank == BlankLines::AtOnce) {
        ok = writeAll(kBlank, sizeof kBlank);
    } else if (ok && blank == BlankLines::Slow) {
        for (int i = 0; i < 3 && ok; ++i) {
            platform::sleepMs(link_timing::kBlankLinePause);
            ok = writeAll(kBlank, 2);
        }
    }
    // The buffer may have held a password: leave nothing of it behind.
    for (char& c : sendBuffer_) c = 0;
    sendBuffer_.clear();
    // Taken after the blank lines, and after a failed write too, so the next pause counts from the
    // last attempt.
    lastSendEnd_ = platform::tickUs();
    return ok ? result::Ok : result::Refused;
}

} // namespace tarvo
