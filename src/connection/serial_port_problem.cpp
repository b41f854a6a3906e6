/*
 * Explains why a device path is unusable by asking the system about its existence, the caller's
 * access to it and its group, in that order.
 */
#include "connection/serial_port_problem.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tarvo {

std::string serialPortProblem(const std::string& device) {
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return errno == ENOENT ? "There is no device " + device + "." : std::string();
    // Only EACCES is reported as a permission problem; other errors give the empty text.
    if (::access(device.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return {};
    std::string groupName;
    if (const struct group* owner = ::getgrgid(info.st_gid)) groupName = owner->gr_name;
    if (groupName.empty()) return "You are not allowed to use " + device + ".";
    return "You are not allowed to use " + device + ": it is open to the group \"" + groupName +
           "\". Ask to be made a member, then log in again.";
}

} // namespace tarvo
