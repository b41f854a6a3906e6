/*
 * Composes the texts shown when connecting, loading or saving goes wrong. For a failed attempt,
 * forResult picks the main sentence from the result code and withCause adds the line causeLine
 * derives from the link's failure. The functions keep no state and return their own strings.
 */
#include "connection/connect_messages.h"

#include <cstring>

#include "link/result_codes.h"
#include "link/transport/tcp_target.h"
#include "link/transport/tcp_transport.h"

namespace tarvo::connect_text {

std::string unsupportedStyle(const std::vector<std::string>& supported, std::string_view unitStyle) {
    std::string list;
    for (const std::string& s : supported) {
        if (s.empty()) continue;
        // Tests the text built so far, not the position, so skipped entries leave no stray comma:
        // "", "A", "", "B" gives "A, B".
        if (!list.empty()) list += ", ";
        list += s;
    }
    return "This version of remote supports only Tarvo, Style(s) " + list + ".\nYou are connecting to Tarvo, Style " +
           std::string(unitStyle) + ". Disconnecting now...";
}

std::string unableToLoad(std::string_view cause) {
    return "Unable to load connection database because of '" + std::string(cause) + "'.";
}

std::string unableToSave(std::string_view path, std::string_view cause) {
    return "Could not save the connection database " + std::string(path) + " because of '" + std::string(cause) + "'.";
}

std::string noSuchConnection(std::string_view name, std::string_view path) {
    return "No saved connection is named \"" + std::string(name) + "\" in " + std::string(path) + ".";
}

// Codes without a case of their own, Timeout among them, get the general sentence. ConnectFlow
// words the time-out itself, and likewise an invalid argument once connected, so neither depends
// on this default.
std::string forResult(int code, const std::vector<std::string>& supported, std::string_view unitStyle) {
    switch (code) {
    case result::WrongPassword: return kInvalidPassword;
    case result::Refused: return kPortNotOpened;
    case result::UnitBusy: return kUnitBusy;
    case result::UnsupportedStyle: return unsupportedStyle(supported, unitStyle);
    case result::LinkLost: return kBadLink;
    default: return kUnableToConnect;
    }
}

namespace {

// The host part of "host:port".
std::string hostOf(const std::string& where) {
    // Text that does not parse as a target is shown whole, so the message still names what was
    // tried.
    const auto target = parseTcpTargetText(where);
    return target ? target->host : where;
}

} // namespace

std::string causeLine(const ConnectFailure& failure) {
    static constexpr int kMsPerSecond = 1000;
    const std::string& where = failure.where;
    switch (failure.cause) {
    case ConnectCause::Refused: return where + " refused the connection: nothing listens on that port.";
    case ConnectCause::Unreachable: return "No route to " + where + ": the host or its network cannot be reached.";
    case ConnectCause::TimedOut:
        // The limit comes from the transport's own constant, so text and behaviour agree. The
        // division drops fractions: 2500 ms would read as 2 s.
        return where + " did not answer the connection request within " +
               std::to_string(TcpTransport::kConnectLimitMs / kMsPerSecond) + " s.";
    // Names the host alone, since the port plays no part in a name lookup.
    case ConnectCause::NameNotFound: return "The host name " + hostOf(where) + " does not resolve to an address.";
    case ConnectCause::NameTimedOut:
        return "The host name " + hostOf(where) + " did not resolve within " +
               std::to_string(TcpTransport::kNameLookupLimitMs / kMsPerSecond) + " s.";
    case ConnectCause::NotATarvo: return where + " accepted the connection, but what answered is not a Tarvo.";
    case ConnectCause::InvalidAddress: return where + " is not an address, a host name or a port.";
    case ConnectCause::None:
    case ConnectCause::Cancelled:
    // These causes fall through to the empty text, which withCause takes as no line to add.
    case ConnectCause::Other: break;
    }
    return {};
}

std::string withCause(std::string message, const ConnectFailure& failure) {
    if (const std::string line = causeLine(failure); !line.empty()) message += "\n" + line;
    return message;
}

std::string reaching(std::string_view name, std::string_view where) {
    return "Connecting to " + std::string(name) + " (" + std::string(where) + ")";
}

// Copied into a string at once, because strerror may reuse its buffer on a later call.
std::string systemError(int error) { return std::strerror(error); }

} // namespace tarvo::connect_text
