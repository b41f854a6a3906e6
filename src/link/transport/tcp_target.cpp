/*
 * Turns the text of a TCP target into a form, a host and a port, and back into text, without
 * asking the network. The shape of the text chooses the form: a leading bracket means IPv6, digits
 * and dots alone mean a dotted address, and the rest must pass as a host name. The port is split
 * off first but checked last. The checks work on views of the caller's text, and the host is
 * copied into the result only after they have passed.
 */
#include "link/transport/tcp_target.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace tarvo {

namespace {

constexpr size_t kMaxPortDigits = 5;
constexpr unsigned kMaxPort = 65535;
constexpr size_t kMaxNameLength = 253;
constexpr size_t kMaxLabelLength = 63;

// The digit limit keeps value at 99999 or less, so it cannot overflow before the range check.
// Leading zeros count as digits: "00023" gives 23, "000023" is refused.
std::optional<uint16_t> parsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > kMaxPortDigits) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0 || value > kMaxPort) return std::nullopt;
    return static_cast<uint16_t>(value);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isDottedForm(std::string_view host) {
    for (char c : host)
        if (!isDigit(c) && c != '.') return false;
    return true;
}

bool isDottedAddress(std::string_view host) {
    // inet_pton takes exactly four decimal numbers: no short forms, no octal.
    const std::string text(host);
    in_addr address{};
    // INADDR_NONE has all bits set and reads the same in either byte order, so no conversion is
    // needed.
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && address.s_addr != INADDR_NONE;
}

bool isIpv6Address(std::string_view host) {
    // inet_pton needs a terminating null, which a view does not promise.
    const std::string text(host);
    in6_addr address{};
    return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

bool isHostName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    std::string_view lastLabel;
    for (std::string_view rest = name;;) {
        const size_t dot = rest.find('.');
        const std::string_view label = rest.substr(0, dot);
        // Two dots in a row, or one at the end as in "host.", leave an empty label and are refused
        // here.
        if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' || label.back() == '-')
            return false;
        for (char c : label)
            if (!isLetter(c) && !isDigit(c) && c != '-') return false;
        lastLabel = label;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return isLetter(lastLabel.front());
}

} // namespace

std::string TcpTarget::shown() const {
    const std::string number = std::to_string(port);
    return form == Form::Ipv6 ? "[" + host + "]:" + number : host + ":" + number;
}

std::optional<TcpTarget> parseTcpTargetText(std::string_view text) {
    TcpTarget target;
    std::string_view host = text;
    std::optional<std::string_view> port;
    if (text.starts_with('[')) {
        const size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[::1]:80" close is 4, so the host is the 3 characters "::1" and the port text is
        // "80".
        host = text.substr(1, close - 1);
        const std::string_view after = text.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
        if (!isIpv6Address(host)) return std::nullopt;
        target.form = TcpTarget::Form::Ipv6;
    } else {
        // The first colon splits, so an IPv6 address without brackets fails: "fe80::1" leaves ":1"
        // as its port.
        if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
            host = text.substr(0, colon);
            port = text.substr(colon + 1);
        }
        if (isDottedForm(host)) {
            if (!isDottedAddress(host)) return std::nullopt;
            target.form = TcpTarget::Form::Dotted;
        } else {
            if (!isHostName(host)) return std::nullopt;
            target.form = TcpTarget::Form::Name;
        }
    }
    // A colon with nothing after it still sets port, so "host:" is refused while "host" keeps the
    // default.
    if (port) {
        const std::optional<uint16_t> number = parsePort(*port);
        if (!number) return std::nullopt;
        target.port = *number;
    }
    target.host = std::string(host);
    return target;
}

} // namespace tarvo
