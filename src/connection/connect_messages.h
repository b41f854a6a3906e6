#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "link/transport/connect_failure.h"

namespace tarvo::connect_text {

// Captions of the connection messages and of the start-up messages.
inline constexpr const char* kConnectCaption = "Connect";
inline constexpr const char* kShellCaption = "Tarvo";

inline constexpr const char* kInvalidPassword = "Invalid password.";
inline constexpr const char* kPortNotOpened = "The specified port can not be opened.";
// The unit serves one TCP user at a time; a gateway that keeps it logged in
// is such a user, so the second line says where to let it go.
inline constexpr const char* kUnitBusy =
    "Another user is connected to Tarvo over TCP/IP. Unable to connect.\n"
    "A Tarvo gateway may hold the unit; it can be released from the gateway (POST /api/v1/units/NAME/release).";
inline constexpr const char* kUnableToConnect = "Unable to connect.";
inline constexpr const char* kTimeout = "Timeout waiting for response from Tarvo.";
// The unit closed the connection while the client was logging in; the same
// words as for a link lost during a session.
inline constexpr const char* kBadLink = "Bad link to Tarvo. Disconnecting...";
// The login refused a password its line cannot carry; nothing was sent.
inline constexpr const char* kPasswordNotSendable =
    "The password was not sent: it is too long or holds a tab or another control character, which the Tarvo "
    "does not take.";
inline constexpr const char* kConnecting = "Establishing connection...Please Wait.";
inline constexpr const char* kReconnecting = "Reconnecting...";

inline constexpr const char* kNoDatabase = "No connection database, creating new database.";
inline constexpr const char* kPartiallyCorrupt = "Connection database partially corrupt.";
inline constexpr const char* kDefaultNotFound = "Default connection not found in list.";
inline constexpr const char* kNewConnectionName = "NewConnection";
inline constexpr const char* kPasswordsNotKept =
    "No credential store is available: passwords are not saved and are asked for when connecting.";

// "This version of remote supports only Tarvo, Style(s) <list>.\nYou are
// connecting to Tarvo, Style <style>. Disconnecting now..." with the
// supported styles that are not empty, joined by ", ".
std::string unsupportedStyle(const std::vector<std::string>& supported, std::string_view unitStyle);
// "Unable to load connection database because of '<cause>'."
std::string unableToLoad(std::string_view cause);
// "Could not save the connection database <path> because of '<cause>'."
std::string unableToSave(std::string_view path, std::string_view cause);
// "No saved connection is named "<name>" in <path>."
std::string noSuchConnection(std::string_view name, std::string_view path);
// The message of a failed attempt's result code.
std::string forResult(int result, const std::vector<std::string>& supported, std::string_view unitStyle);
// The line under a failed connect's message that says what the link ran
// into, naming the address; empty where it has nothing to add (a serial
// port, a cancel, a failure it cannot tell apart).
std::string causeLine(const ConnectFailure& failure);
// The message, with causeLine under it when there is one.
std::string withCause(std::string message, const ConnectFailure& failure);
// The Connecting window's line under its text: the entry and where it leads.
std::string reaching(std::string_view name, std::string_view where);
// The system's words for an errno value.
std::string systemError(int error);

} // namespace tarvo::connect_text
