#include "link/transport_factory.h"

#include "link/tcp_transport.h"

namespace tarvo {

std::unique_ptr<Transport> makeTransport(int32_t kind, const std::string& address)
{
    if (kind == Transport::Tcp) {
        auto transport = std::make_unique<TcpTransport>();
        transport->setTarget(address);
        return transport;
    }
    // The serial transport is not built yet: a serial target does not open.
    return nullptr;
}

} // namespace tarvo
