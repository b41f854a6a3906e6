#pragma once
#include "link/transport/serial_line_control.h"
#include "link/transport/transport.h"

namespace tarvo::test {

// A transport of a chosen kind over one end of a socket pair: lets the link's
// serial paths run against a scripted unit without a serial port. It records
// the line speeds the link asks for.
class FdTransport final : public Transport, public SerialLineControl {
public:
    FdTransport(int32_t kind, int fd) : Transport(kind), fd_(fd) {}
    ~FdTransport() override;

    bool open() override;
    bool close() override;
    bool write(const uint8_t* bytes, size_t count, size_t& written) override;
    bool read(uint8_t* buffer, size_t count, size_t& got, int waitMs) override;
    SerialLineControl* serialLineControl() override { return kind() == Serial ? this : nullptr; }

    void useLinkReadTimeouts() override {}
    bool applyLineSettings(int baud) override {
        lastBaud = baud;
        return true;
    }
    int lineSpeed() const override { return lastBaud; }
    size_t queuedBytes() const override { return 0; }
    int lastBaud = 0;

private:
    int fd_;
};

} // namespace tarvo::test
