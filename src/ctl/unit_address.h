#pragma once
#include <string>

namespace tarvo {
namespace platform {
class CredentialStore;
}
} // namespace tarvo

namespace tarvo::ctl {

struct CommandLine;

// How to reach a unit and log in: the link's target, the modem's extra
// initialisation and the password.
struct UnitAddress {
    std::string target;
    std::string modemInit;
    std::string password;
    std::string label; // the saved connection's name, or the target
};

struct UnitAddressResult {
    UnitAddress address;
    std::string error; // empty when the unit can be tried
};

// Whether text is a target tarvo-ctl takes: "tcp://ADDRESS[:PORT]", "comN:"
// or "NUMBER@comN:" (a telephone number of digits and the dialling signs).
bool isValidTarget(const std::string& text);

// From --target with --password-stdin or --password-file, or from
// --connection NAME: the saved connection in the connections file and its
// password from the credential store (store may be null: no store), or
// from standard input or a file when given.
UnitAddressResult resolveUnitAddress(const CommandLine& line, platform::CredentialStore* store);

} // namespace tarvo::ctl
