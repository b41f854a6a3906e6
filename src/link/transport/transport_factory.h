#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link/transport/transport.h"

namespace tarvo {

// Makes the transport of a connection: kind Transport::Tcp with the address
// after "tcp://", or Transport::Serial with the port name. Null when the kind
// cannot be made here (connect then fails with -1, as for a port that does not
// open).
using TransportFactory = std::function<std::unique_ptr<Transport>(int32_t kind, const std::string& address)>;

// The device path of COM port n (1 to 99), e.g. from the program's settings.
using ComDeviceResolver = std::function<std::string(int port)>;

// The port number of a serial port name "com<n>:" (n 1 to 99, no leading
// zero; "COM" in any case); empty for anything else.
std::optional<int> parseComPortName(std::string_view name);

// "/dev/ttyS<n-1>", the device of COM n when nothing else is set.
std::string defaultComDevice(int port);

// The program's transports: TcpTransport for "a.b.c.d[:port]", SerialTransport
// for "com<n>:" on the device comDevice gives (defaultComDevice without one).
// Null for other port names, or when comDevice gives no path.
std::unique_ptr<Transport> makeTransport(int32_t kind, const std::string& address,
                                         const ComDeviceResolver& comDevice = {});

} // namespace tarvo
