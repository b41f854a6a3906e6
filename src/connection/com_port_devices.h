#pragma once
#include <string>
#include <vector>

#include "link/transport/transport_factory.h"

namespace tarvo {

namespace platform {
class SettingsStore;
}

// The COM ports a connection may name, 1 to kComPorts.
inline constexpr int kComPorts = 99;

// The device of each COM port, 1 to kComPorts, as the settings name them now
// (comPortDevice); settings may be null.
std::vector<std::string> comPortDevices(const platform::SettingsStore* settings);

// The link's transports with COM port n opened on devices[n - 1]; read once,
// since the link opens its transport on its own thread.
TransportFactory transportFactoryFor(std::vector<std::string> devices);

} // namespace tarvo
