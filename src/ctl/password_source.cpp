/*
 * Reads a login password as the first line of a descriptor or a file. Both ways end in firstLine;
 * readPasswordFile first opens the file and examines it. The password counts only when error is
 * empty. readPasswordFile closes what it opened, while readPasswordFrom leaves the descriptor open
 * for its caller.
 */
#include "ctl/password_source.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::ctl {
namespace {

// A login line holds far less; a longer first line is no password.
constexpr size_t kLongestPassword = 512;

PasswordRead firstLine(int fd, const std::string& source) {
    PasswordRead read;
    char c = 0;
    for (;;) {
        // Reads a byte at a time, so that nothing after the line end is taken from standard input.
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.error = "cannot read the password from " + source + ": " + std::strerror(errno);
            return read;
        }
        if (n == 0 || c == '\n') break;
        read.password.push_back(c);
        // A line of 512 bytes passes and the 513th ends the read. A '\r' at the end counts too, as
        // it is removed only later.
        if (read.password.size() > kLongestPassword) {
            read.password.clear();
            read.error = "the password from " + source + " is too long";
            return read;
        }
    }
    // Drops the '\r' of a CRLF line end. A line of only "\r\n" thus becomes empty and is an error.
    if (!read.password.empty() && read.password.back() == '\r') read.password.pop_back();
    if (read.password.empty()) read.error = "no password on the first line of " + source;
    return read;
}

} // namespace

PasswordRead readPasswordFrom(int fd) { return firstLine(fd, "standard input"); }

PasswordRead readPasswordFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {{}, "cannot open the password file " + path + ": " + std::strerror(errno)};
    struct stat info {};
    PasswordRead read;
    // Examines the open descriptor and not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        read.error = "cannot examine the password file " + path + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        read.error = "the password file " + path + " is not a regular file";
    } else if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
        read.error = "the password file " + path + " may be read by others: chmod 600 it first";
    } else {
        read = firstLine(fd, path);
    }
    ::close(fd);
    return read;
}

} // namespace tarvo::ctl
