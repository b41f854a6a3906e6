#pragma once
#include <string>

namespace tarvo::ctl {

// A password read for a login, or why none could be read.
struct PasswordRead {
    std::string password;
    std::string error; // empty on success
};

// The first line of what the descriptor gives (standard input), without its
// line end. An empty first line is an error.
PasswordRead readPasswordFrom(int fd);

// The first line of the file at path. Refused when the group or others may
// read the file: a password is kept readable by its owner only.
PasswordRead readPasswordFile(const std::string& path);

} // namespace tarvo::ctl
