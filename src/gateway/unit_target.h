#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::gateway {

// A unit's address as the config file gives it, in the forms a saved
// connection of the desktop program takes: "a.b.c.d[:port]" over TCP,
// "com<n>:" for a serial port, "<number>@com<n>:" through a modem. The link's
// connect target for it ("tcp://..." or the serial name as given), or nothing
// when the text is none of these.
std::optional<std::string> linkTargetFor(std::string_view configured);

} // namespace tarvo::gateway
