#pragma once
#include <optional>
#include <string>

#include "connection/connection_database.h"

namespace tarvo {

namespace platform {
class CredentialStore;
}
class SupportLog;

// How the program was asked to start (its command line, worked out).
struct ShellOptions {
    // The saved connections.
    std::string connectionFile = ConnectionDatabase::kFileName;
    // A file to copy into connectionFile first when that does not exist
    // yet (the user is told); empty: none.
    std::string importFrom;
    // Connect to this saved connection at start-up instead of the auto
    // connect; when that fails the program ends with kConnectFailedExit.
    std::optional<std::string> connectName;
    // Where passwords are kept; null: the desktop's credential store.
    platform::CredentialStore* credentials = nullptr;
    // The log for support; null: none.
    SupportLog* log = nullptr;
};

// The exit status when the connection asked for at start-up did not come up.
inline constexpr int kConnectFailedExit = 1;

} // namespace tarvo
