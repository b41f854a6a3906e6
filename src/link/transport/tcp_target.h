#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Where a TCP connect goes, as a saved connection writes it: a dotted IPv4
// address "a.b.c.d", a host name "name", or an IPv6 address in brackets
// "[addr]", each with an optional ":port" (23 without one).
struct TcpTarget {
    static constexpr uint16_t kDefaultPort = 23;
    enum class Form { Dotted, Ipv6, Name };

    Form form = Form::Dotted;
    std::string host; // as written, without the brackets of an IPv6 address
    uint16_t port = kDefaultPort;

    // "host:port", or "[addr]:port" for IPv6: the address as messages name it.
    std::string shown() const;
};

// Empty when the text is none of the three forms. A text of digits and dots
// only is a dotted address and nothing else (four numbers, not
// 255.255.255.255: no short or octal forms). A host name is labels of
// letters, digits and hyphens (1 to 63 characters, no hyphen at either end)
// joined by dots, at most 253 characters, its last label starting with a
// letter, so that no name is read as a number. The port is 1 to 65535, in
// digits only.
std::optional<TcpTarget> parseTcpTargetText(std::string_view text);

} // namespace tarvo
