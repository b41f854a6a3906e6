#pragma once
#include <cstddef>

namespace tarvo {

// What the connect handler needs of a serial port besides reading and writing:
// the read time-outs of a connected link and the line speed.
class SerialLineControl {
public:
    virtual ~SerialLineControl() = default;
    // Reads return after about 1 ms without a new byte, or 10 ms plus 1 ms per
    // byte asked for; writes without a time-out. For all further transfers.
    virtual void useLinkReadTimeouts() = 0;
    // Sets the speed (bits per second), hands the line settings to the port and
    // empties its receive buffer; true when the port took them.
    virtual bool applyLineSettings(int baud) = 0;
    // The speed the line runs at now (bits per second).
    virtual int lineSpeed() const = 0;
    // Bytes the system holds for the line: written but not yet sent, and
    // received but not yet read.
    virtual size_t queuedBytes() const = 0;
};

} // namespace tarvo
