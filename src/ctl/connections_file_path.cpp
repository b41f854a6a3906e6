#include "ctl/connections_file_path.h"

#include "connection/connection_database.h"
#include "connection/connection_file_location.h"

namespace tarvo::ctl {

std::string connectionsFilePath(const std::optional<std::string>& given) {
    // The file the desktop program uses: the named one, else the per-user
    // file, or the working folder's older file while it has not been taken
    // over yet. tarvo-ctl only reads it and leaves the taking over to the
    // desktop program.
    const std::string path = chooseConnectionFile(given.value_or(std::string())).currentSource();
    return path.empty() ? std::string(ConnectionDatabase::kFileName) : path;
}

} // namespace tarvo::ctl
