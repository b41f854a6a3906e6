#include "ctl/connections_file_path.h"

#include "connection/connection_database.h"

namespace tarvo::ctl {

std::string connectionsFilePath(const std::optional<std::string>& given) {
    if (given && !given->empty()) return *given;
    // "connect.dat" in the current folder, where the desktop program keeps it.
    return ConnectionDatabase::kFileName;
}

} // namespace tarvo::ctl
