#include "platform/whole_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::whole_file {
namespace {

constexpr mode_t kSharedMode = 0666;
constexpr mode_t kOwnerOnlyMode = 0600;
constexpr int kNameAttempts = 100;

// The file a write to path lands in: the end of its chain of symbolic links,
// or path itself when it does not exist yet.
std::string resolvedTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A new file beside target that no one else has opened: its descriptor, or
// -1 with errno set. O_EXCL also refuses a name that is a symbolic link.
int createBeside(const std::string& target, mode_t mode, std::string& name) {
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        name = target + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

FileWriteResult failed(int error, const std::string& temp) {
    ::unlink(temp.c_str());
    return {false, error};
}

// Makes the rename itself last through a power cut; a folder that cannot be
// flushed does not undo the save.
void flushFolderOf(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

FileWriteResult replace(const std::string& path, std::string_view bytes, Access access) {
    const std::string target = resolvedTarget(path);
    std::string temp;
    const int fd = createBeside(target, access == Access::OwnerOnly ? kOwnerOnlyMode : kSharedMode, temp);
    if (fd < 0) return {false, errno};
    struct stat old {};
    if (access == Access::Shared && ::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error, temp);
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        return failed(error, temp);
    }
    if (::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) return failed(errno, temp);
    flushFolderOf(target);
    return {};
}

bool read(const std::string& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

} // namespace tarvo::whole_file
