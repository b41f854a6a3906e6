/*
 * Works out from the command line which unit to reach and with which password, without connecting.
 * The target is either given literally and checked for its form, or taken from a saved connection
 * found by name; on both ways a password from standard input or a file may be supplied. Each
 * refusal comes back as text in the result's error, so a caller must look at that before it uses
 * the address.
 */
#include "ctl/unit_address.h"

#include <unistd.h>

#include "connection/connection_database.h"
#include "connection/connection_target.h"
#include "connection/saved_connections.h"
#include "ctl/command_line.h"
#include "ctl/connections_file_path.h"
#include "ctl/password_source.h"
#include "link/transport/transport_factory.h"
#include "platform/text_codec.h"

namespace tarvo::ctl {
namespace {

constexpr const char* kTcpScheme = "tcp://";
// The signs a modem's dial string may hold besides digits.
constexpr std::string_view kDialSigns = "0123456789,-()#*wWpPtT ";

// The password given on standard input or in a file, if either was given.
bool givenPassword(const CommandLine& line, UnitAddressResult& out) {
    if (line.has("--password-stdin") && line.value("--password-file")) {
        out.error = "give either --password-stdin or --password-file";
        // True says that a password option was given, not that a password was read; out.error
        // tells the difference.
        return true;
    }
    PasswordRead read;
    if (line.has("--password-stdin"))
        read = readPasswordFrom(STDIN_FILENO);
    else if (auto file = line.value("--password-file"))
        read = readPasswordFile(*file);
    else
        return false;
    out.error = read.error;
    // Replaces a password the caller has already taken from a saved connection.
    out.address.password = read.password;
    return true;
}

} // namespace

bool isValidTarget(const std::string& text) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    if (text.rfind(kTcpScheme, 0) == 0) {
        const std::string address = text.substr(std::string_view(kTcpScheme).size());
        return !address.empty() && isValidUnitAddress(address);
    }
    // "0123@com2:" splits into the number "0123" and the port "com2:"; without "@" the whole text
    // is the port.
    const size_t at = text.find('@');
    const std::string port = at == std::string::npos ? text : text.substr(at + 1);
    if (!parseComPortName(port)) return false;
    if (at == std::string::npos) return true;
    const std::string number = text.substr(0, at);
    // "@com2:" is refused here: a dial target needs at least one sign before the "@".
    return !number.empty() && number.find_first_not_of(kDialSigns) == std::string::npos;
}

UnitAddressResult resolveUnitAddress(const CommandLine& line, platform::CredentialStore* store) {
    UnitAddressResult out;
    const auto target = line.value("--target");
    const auto name = line.value("--connection");
    if (target && name) {
        out.error = "give either --target or --connection";
        return out;
    }
    if (!target && !name) {
        out.error = "name the unit with --connection NAME or --target TARGET";
        return out;
    }
    if (target) {
        if (!isValidTarget(*target)) {
            out.error = "not a target: " + *target + " (tcp://ADDRESS[:PORT], comN: or NUMBER@comN:)";
            return out;
        }
        out.address.target = *target;
        out.address.label = *target;
        // There is no stored password to fall back on here. The test of out.error keeps an earlier
        // message from being replaced.
        if (!givenPassword(line, out) && out.error.empty())
            out.error = "--target needs the password: --password-stdin or --password-file";
        return out;
    }
    const std::string path = connectionsFilePath(line.value("--connections"));
    ConnectionDatabase database;
    SavedConnections saved(store, path);
    const SavedConnectionsLoad load = saved.load(database);
    if (!load.file.opened()) {
        out.error = "cannot read the saved connections from " + path;
        return out;
    }
    // The name is converted from the command line's UTF-8 to code page 1252 for the search; the
    // messages keep it as typed.
    const ConnectionEntry* entry = database.find(platform::utf8ToCp1252(*name));
    if (!entry) {
        out.error = "no saved connection named \"" + *name + "\" in " + path;
        return out;
    }
    out.address.target = connectionTarget(*entry);
    out.address.modemInit = entry->modemInit;
    out.address.label = entry->name;
    out.address.password = entry->password;
    // A password given on the command line wins over the stored one, and a failed read ends here
    // instead of falling back to it.
    if (givenPassword(line, out) || !out.error.empty()) return out;
    // Reached only when no password option was given; an empty stored password counts as none.
    if (out.address.password.empty())
        out.error = "no password kept for \"" + *name + "\": give --password-stdin or --password-file";
    return out;
}

} // namespace tarvo::ctl
