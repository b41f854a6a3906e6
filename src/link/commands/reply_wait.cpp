// How long a reply may take on a serial line.
#include <algorithm>

#include "link/link.h"
#include "link/transport/serial_line_control.h"

namespace tarvo {

namespace {

// A byte on the line: start bit, 8 data bits, stop bit.
constexpr int64_t kBitsPerByte = 10;
constexpr int64_t kMsPerSecond = 1000;

// What the unit may already have queued ahead of a reply when its reports
// fill the line: one second of meter reports (30 records of 30 readings, each
// 48 bytes with its line ends). At 9600 baud they take 1.5 s to pass.
constexpr size_t kMeterRecordBytes = 48;
constexpr size_t kMeterReportsPerSecond = 30;
constexpr size_t kReportsAhead = kMeterRecordBytes * kMeterReportsPerSecond;

} // namespace

int Link::replyWaitMs(int baseMs, size_t bytesOut, int limitMs) {
    size_t ahead = 0;
    int speed = 0;
    {
        std::lock_guard hold(sendMutex_);
        SerialLineControl* line = transport_ ? transport_->serialLineControl() : nullptr;
        if (line) {
            speed = line->lineSpeed();
            ahead = line->queuedBytes();
        }
    }
    if (speed <= 0) return baseMs;
    const auto carried = static_cast<int64_t>(bytesOut + ahead + kReportsAhead);
    const int64_t carryMs = (carried * kBitsPerByte * kMsPerSecond + speed - 1) / speed;
    return static_cast<int>(std::min<int64_t>(limitMs, baseMs + carryMs));
}

} // namespace tarvo
