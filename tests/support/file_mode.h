#pragma once
#include <string>
#include <sys/stat.h>

namespace tarvo::testing {

// The permission bits of a file or folder, 0 when it cannot be read.
inline mode_t permissionsOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace tarvo::testing
