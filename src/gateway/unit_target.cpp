/*
 * Sorts a configured address into serial port, modem or TCP form and returns the link's connect
 * target, trying the serial forms first.
 */
#include "gateway/unit_target.h"

#include "connection/connection_target.h"
#include "link/transport/transport_factory.h"

namespace tarvo::gateway {

namespace {

constexpr std::string_view kTcpPrefix = "tcp://";

bool isDialNumber(std::string_view number) {
    if (number.empty()) return false;
    for (char c : number) {
        const bool allowed = (c >= '0' && c <= '9') || c == ',' || c == '-' || c == ' ' || c == '*' || c == '#';
        if (!allowed) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> linkTargetFor(std::string_view configured) {
    if (configured.empty()) return std::nullopt;
    if (parseComPortName(configured)) return std::string(configured);
    // An @ settles it as the modem form: "9,123@com2:" passes as given, while a bad number or port
    // gives nothing and is not tried as TCP.
    if (const size_t at = configured.find('@'); at != std::string_view::npos) {
        if (isDialNumber(configured.substr(0, at)) && parseComPortName(configured.substr(at + 1)))
            return std::string(configured);
        return std::nullopt;
    }
    if (configured.starts_with(kTcpPrefix)) configured.remove_prefix(kTcpPrefix.size());
    if (!isValidUnitAddress(configured) || configured.empty()) return std::nullopt;
    return std::string(kTcpPrefix) + std::string(configured);
}

} // namespace tarvo::gateway
