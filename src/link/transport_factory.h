#pragma once
#include <functional>
#include <memory>
#include <string>

#include "link/transport.h"

namespace tarvo {

// Makes the transport of a connection: kind Transport::Tcp with the address
// after "tcp://", or Transport::Serial with the port name. Null when the kind
// cannot be made here (connect then fails with -1, as for a port that does not
// open).
using TransportFactory = std::function<std::unique_ptr<Transport>(int32_t kind, const std::string& address)>;

// The program's transports: TcpTransport; serial ports are not available yet.
std::unique_ptr<Transport> makeTransport(int32_t kind, const std::string& address);

} // namespace tarvo
