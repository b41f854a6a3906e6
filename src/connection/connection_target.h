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

// Where an entry leads, as the user reads it: "host:port" (the port in use)
// for TCP, "COM <n>", or "<phone> on COM <n>".
std::string shownTarget(const ConnectionEntry& entry);

// What the IP field of a saved connection accepts: a dotted IPv4 address
// (four numbers 0 to 255), a host name or an IPv6 address in brackets, with
// an optional ":port" (1 to 65535). The empty text is accepted too (an entry
// not yet filled in).
bool isValidUnitAddress(std::string_view text);

} // namespace tarvo
