#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/transport/connect_failure.h"

namespace tarvo {

class SerialLineControl;

// The byte channel between the link and one unit. One transport lives for one
// connection. Reading (reader thread) and writing (any thread, one whole line
// at a time through the link) may happen at the same moment.
class Transport {
public:
    enum Kind : int32_t { Serial = 1, Tcp = 2 };

    explicit Transport(int32_t kind) : kind_(kind) {}
    // Each kind closes itself in its own destructor when still open.
    virtual ~Transport() = default;
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    int32_t kind() const { return kind_; }
    const std::string& target() const { return target_; }
    void setTarget(std::string target) { target_ = std::move(target); }
    bool isOpen() const { return open_.load(); }

    // True when the channel is open afterwards.
    virtual bool open() = 0;
    // True when done; false when it was not open.
    virtual bool close() = 0;
    // True on success, with the number of bytes taken in written (possibly
    // fewer than count, possibly 0 when the channel could not take any now).
    virtual bool write(const uint8_t* bytes, size_t count, size_t& written) = 0;
    // Waits up to waitMs for data; true with the number received in got,
    // possibly 0; false when the channel failed or the peer closed it.
    virtual bool read(uint8_t* buffer, size_t count, size_t& got, int waitMs) = 0;
    // Ends a read that is waiting (and makes later ones return at once), so
    // that the reader sees a disconnect without delay. Any thread; the link
    // calls it once it has left Connected.
    virtual void interruptRead() {}

    // Ends an open that is under way as soon as it can, and makes later
    // ones fail at once (any thread). The open then fails with Cancelled.
    virtual void cancelOpen() {}
    // Why the last open failed, where the kind can tell (else None).
    virtual ConnectCause openFailure() const { return ConnectCause::None; }
    // The target as messages name it.
    virtual std::string shownTarget() const { return target(); }

    // The line controls of a serial port (speed search, modem), or null.
    virtual SerialLineControl* serialLineControl() { return nullptr; }

protected:
    void setOpen(bool open) { open_.store(open); }

private:
    int32_t kind_;
    std::string target_;
    std::atomic<bool> open_{false};
};

} // namespace tarvo
