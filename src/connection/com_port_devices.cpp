/*
 * Looks up the devices of all the ports in one pass and hands out a factory that owns the
 * resulting list, so opening a transport needs no settings.
 */
#include "connection/com_port_devices.h"

#include "connection/connection_target.h"

namespace tarvo {

std::vector<std::string> comPortDevices(const platform::SettingsStore* settings) {
    std::vector<std::string> devices;
    for (int port = 1; port <= kComPorts; ++port) devices.push_back(comPortDevice(settings, port));
    return devices;
}

TransportFactory transportFactoryFor(std::vector<std::string> devices) {
    return [devices = std::move(devices)](int32_t kind, const std::string& address) {
        return makeTransport(kind, address, [&devices](int port) {
            // Port 1 takes devices[0]; 0 or size() + 1 yields an empty name, not a read outside
            // the list.
            return port >= 1 && port <= static_cast<int>(devices.size()) ? devices[static_cast<size_t>(port - 1)]
                                                                         : std::string();
        });
    };
}

} // namespace tarvo
