/*
 * Turns a saved connection into the text the link opens, the text the user reads and the device
 * behind a COM port, and checks typed addresses. Ethernet takes precedence in both texts: with it
 * set, port and phone are ignored. The address check leaves host names and IPv6 to the link's own
 * parser and applies stricter rules to dotted addresses.
 */
#include "connection/connection_target.h"

#include <charconv>

#include "connection/connection_entry.h"
#include "link/transport/tcp_target.h"
#include "platform/settings_store.h"

namespace tarvo {

std::string connectionTarget(const ConnectionEntry& entry) {
    if (entry.useEthernet) return "tcp://" + entry.ipAddress;
    // With COM port 2 and phone 5551234 the result is "5551234@com2:".
    const std::string port = "com" + std::to_string(entry.comPort) + ":";
    if (!entry.phone.empty()) return entry.phone + "@" + port;
    return port;
}

std::string shownTarget(const ConnectionEntry& entry) {
    if (entry.useEthernet) {
        const auto target = parseTcpTargetText(entry.ipAddress);
        // An address that does not parse is shown as it was saved, so the user still sees what the
        // entry holds.
        return target ? target->shown() : entry.ipAddress;
    }
    const std::string port = "COM " + std::to_string(entry.comPort);
    if (!entry.phone.empty()) return entry.phone + " on " + port;
    return port;
}

std::string comPortDevice(const platform::SettingsStore* settings, int port) {
    if (settings) {
        if (auto device = settings->readText("COM" + std::to_string(port) + " Device"); device && !device->empty())
            return *device;
    }
    // COM ports count from 1 and the ttyS devices from 0, so COM 1 is /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(port - 1);
}

namespace {

// Digits only, no sign, no leading zeros beyond a single 0, within [0, max].
bool isNumber(std::string_view text, unsigned max, unsigned min = 0) {
    // Five digits are at most 99999, which fits an unsigned, so the conversion below cannot
    // overflow and its result needs no check.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    if (text.size() > 1 && text[0] == '0') return false;
    unsigned value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value >= min && value <= max;
}

} // namespace

bool isValidUnitAddress(std::string_view text) {
    if (text.empty()) return true;
    // Host names and IPv6 addresses as the link takes them; dotted addresses
    // by the rules below.
    if (const auto target = parseTcpTargetText(text); target && target->form != TcpTarget::Form::Dotted) return true;
    std::string_view address = text;
    if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
        if (!isNumber(text.substr(colon + 1), 65535, 1)) return false;
        address = text.substr(0, colon);
    }
    for (int part = 0; part < 4; ++part) {
        const size_t dot = address.find('.');
        // The last part takes all that is left: "1.2.3.4.5" leaves "4.5", which is no number, so a
        // fifth part is refused.
        const std::string_view number = part < 3 ? address.substr(0, dot) : address;
        if ((part < 3 && dot == std::string_view::npos) || !isNumber(number, 255)) return false;
        if (part < 3) address.remove_prefix(dot + 1);
    }
    return true;
}

} // namespace tarvo
