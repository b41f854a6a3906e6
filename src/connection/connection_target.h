#pragma once
#include <string>
#include <string_view>

namespace tarvo {

namespace platform {
class SettingsStore;
}
struct ConnectionEntry;

// The target text the link opens for an entry: "tcp://<address>" with use
// Ethernet set, "<phone>@com<n>:" with a phone number, else "com<n>:".
std::string connectionTarget(const ConnectionEntry& entry);

// The device COM port n stands for: the settings value "COM<n> Device" when
// present and not empty, else /dev/ttyS<n-1>. settings may be null.
std::string comPortDevice(const platform::SettingsStore* settings, int port);

// A dotted IPv4 address (four numbers 0 to 255) with an optional ":port"
// (1 to 65535), as the IP field of a saved connection accepts it. The empty
// text is accepted too (an entry not yet filled in).
bool isValidUnitAddress(std::string_view text);

} // namespace tarvo
