/*
 * Turns a connection kind and an address into a transport with its target set, or null when none
 * can be made. A TCP address is handed on as it is; a serial name is first parsed to a port
 * number, which then picks the device path.
 */
#include "link/transport/transport_factory.h"

#include "link/transport/serial_transport.h"
#include "link/transport/tcp_transport.h"

namespace tarvo {

std::optional<int> parseComPortName(std::string_view name) {
    if (name.size() < 5 || name.size() > 6 || name.back() != ':') return std::nullopt;
    for (size_t i = 0; i < 3; ++i) {
        // Setting bit 0x20 folds ASCII capitals to lower case: 'C' (0x43) becomes 'c' (0x63).
        const char lower = static_cast<char>(name[i] | 0x20);
        if (lower != "com"[i]) return std::nullopt;
    }
    // Drops the three letters and the colon: "COM12:" leaves "12". The size check above leaves one
    // or two characters here, so front() is valid.
    const std::string_view digits = name.substr(3, name.size() - 4);
    if (digits.front() == '0') return std::nullopt;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    return port;
}

std::string defaultComDevice(int port) { return "/dev/ttyS" + std::to_string(port - 1); }

std::unique_ptr<Transport> makeTransport(int32_t kind, const std::string& address, const ComDeviceResolver& comDevice) {
    if (kind == Transport::Tcp) {
        auto transport = std::make_unique<TcpTransport>();
        transport->setTarget(address);
        return transport;
    }
    if (kind != Transport::Serial) return nullptr;
    const std::optional<int> port = parseComPortName(address);
    if (!port) return nullptr;
    const std::string device = comDevice ? comDevice(*port) : defaultComDevice(*port);
    if (device.empty()) return nullptr;
    auto transport = std::make_unique<SerialTransport>(device);
    transport->setTarget(address);
    return transport;
}

} // namespace tarvo
