#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "link/transport/serial_line_control.h"
#include "link/transport/transport.h"

namespace tarvo {

// A serial port (or a pseudo-terminal standing in for one) on POSIX termios:
// 8 data bits, no parity, 1 stop bit, DTR and RTS on, no flow control. The
// target stays the port name the link knows ("com2:"); the device path is what
// is opened ("/dev/ttyS1").
class SerialTransport final : public Transport, public SerialLineControl {
public:
    static constexpr int kOpenBaud = 9600;
    // The read time-outs of a connected link: a gap of 1 ms after a byte ends
    // a read; a read lasts 10 ms plus 1 ms per byte asked for at most.
    static constexpr int kReadIntervalUs = 1000;
    static constexpr int kReadTotalConstantMs = 10;
    static constexpr int kReadTotalPerByteMs = 1;
    // A write hands over what the port takes within this; the rest is left to
    // the caller.
    static constexpr int kWriteLimitMs = 2000;
    // What was written goes out before close discards what is pending.
    static constexpr int kCloseDrainMs = 500;

    explicit SerialTransport(std::string devicePath);
    ~SerialTransport() override;

    const std::string& devicePath() const { return device_; }

    // Exclusive, raw, 9600 8N1, DTR and RTS raised, both directions emptied.
    // True at once when already open; on any failure nothing stays open.
    bool open() override;
    // Lets pending output go out (kCloseDrainMs at most), raises and drops DTR
    // (a modem hangs up), discards pending input and output that could not go
    // out, and closes. True also when it was not open.
    bool close() override;
    // Hands over the whole count unless the port stays full for kWriteLimitMs;
    // false when the port failed.
    bool write(const uint8_t* bytes, size_t count, size_t& written) override;
    // Before useLinkReadTimeouts: what arrives within waitMs. After it: as the
    // link's time-outs say (see above), the first byte waited for at most
    // waitMs. False on a hang-up, a port error, and after interruptRead.
    bool read(uint8_t* buffer, size_t count, size_t& got, int waitMs) override;
    void interruptRead() override;
    SerialLineControl* serialLineControl() override { return this; }

    void useLinkReadTimeouts() override { linkTimeouts_.store(true); }
    // 9600, 19200 or 57600; other speeds are refused. Empties the receive side.
    bool applyLineSettings(int baud) override;
    int lineSpeed() const override { return baud_.load(); }
    size_t queuedBytes() const override;

    // Why the last open, read or write failed: the errno value (0 when none)
    // and a text such as "/dev/ttyS1: open: Permission denied".
    int lastErrno() const;
    std::string lastError() const;
    // The group that owns the device when open was refused with EACCES (the
    // group the user must belong to, e.g. "dialout"); empty otherwise.
    std::string accessGroup() const;

private:
    enum class Wait { Readable, Timeout, Failed, Interrupted };
    Wait waitReadable(int fd, int64_t limitUs, short& revents);
    bool failOpen(int fd, const char* step, int error);
    void noteFailure(const char* step, int error);
    void clearFailure();
    void clearLineErrors(int fd);

    std::string device_;
    std::atomic<int> fd_{-1};
    std::atomic<int> wakeFd_{-1};
    std::atomic<bool> linkTimeouts_{false};
    std::atomic<bool> interrupted_{false};
    std::atomic<int> baud_{kOpenBaud};

    mutable std::mutex failureMutex_;
    int lastErrno_ = 0;
    std::string lastError_;
    std::string accessGroup_;
};

} // namespace tarvo
