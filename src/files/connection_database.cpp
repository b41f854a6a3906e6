/*
 * Keeps the list of connections in memory and moves it to and from disk, with connection_file
 * doing the encoding. Entries are identified by their address, so callers hold pointers into the
 * list and hand them back to remove() or contains(). A single cursor serves rewind() and next(),
 * and remove() adjusts it so that a walk can go on. Saving writes a complete new file beside the
 * old one and renames it over the old only when everything before has succeeded.
 */
#include "files/connection_database.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/connection_file.h"

namespace tarvo {

ConnectionEntry* ConnectionDatabase::add(std::string_view name, std::string_view phone, std::string_view password,
                                         int comPort, bool useEthernet, std::string_view ipAddress,
                                         std::string_view modemInit) {
    ConnectionEntry e;
    e.name = name;
    e.phone = phone;
    e.password = password;
    // The port is kept in one byte, so comPort has to lie between 0 and 255.
    e.comPort = static_cast<uint8_t>(comPort);
    e.useEthernet = useEthernet;
    e.ipAddress = ipAddress;
    e.modemInit = modemInit;
    return add(e);
}

// The result points to the stored copy, not to the argument. Names are not compared, so duplicates
// are kept and find() returns the first.
ConnectionEntry* ConnectionDatabase::add(const ConnectionEntry& entry) {
    entries_.push_back(entry);
    return &entries_.back();
}

void ConnectionDatabase::remove(const ConnectionEntry* entry) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (&*it != entry) continue;
        // The cursor steps back so that next() returns the entry after the removed one. With A, B,
        // C and the cursor on B, removing B moves it to A and next() gives C. For the first entry
        // it becomes end(), from which next() starts at the new first.
        if (it == cursor_) cursor_ = it == entries_.begin() ? entries_.end() : std::prev(it);
        entries_.erase(it);
        return;
    }
}

ConnectionEntry* ConnectionDatabase::find(std::string_view name) {
    for (ConnectionEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const ConnectionEntry* ConnectionDatabase::find(std::string_view name) const {
    return const_cast<ConnectionDatabase*>(this)->find(name);
}

void ConnectionDatabase::rewind() { cursor_ = entries_.end(); }

ConnectionEntry* ConnectionDatabase::next() {
    // end() stands both for before the first entry and for past the last. After next() has
    // returned null, the following call therefore starts again from the beginning.
    cursor_ = cursor_ == entries_.end() ? entries_.begin() : std::next(cursor_);
    return cursor_ == entries_.end() ? nullptr : &*cursor_;
}

void ConnectionDatabase::clear() {
    entries_.clear();
    cursor_ = entries_.end();
}

// Only the entries are copied. Pointers into this list are not part of the copy, and contains() of
// the copy is false for them.
std::unique_ptr<ConnectionDatabase> ConnectionDatabase::clone() const {
    auto copy = std::make_unique<ConnectionDatabase>();
    for (const ConnectionEntry& e : entries_) copy->add(e);
    return copy;
}

// Only addresses are compared and the pointer is never followed, so a pointer to an entry already
// removed may be passed.
bool ConnectionDatabase::contains(const ConnectionEntry* entry) const {
    return std::any_of(entries_.begin(), entries_.end(), [entry](const ConnectionEntry& e) { return &e == entry; });
}

namespace {

// On an error the bytes read so far stay in out; load() relies on that to keep the start of a
// damaged file.
bool readWholeFile(int fd, std::string& out) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One write may take fewer bytes than offered, so the rest is offered again until nothing
        // is left.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace

ConnectionLoadResult ConnectionDatabase::load(const std::string& path) {
    ConnectionLoadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        // A missing file is told apart from one that cannot be opened, so the caller can treat a
        // first run differently.
        result.outcome = result.error == ENOENT ? ConnectionLoadResult::Outcome::NotFound
                                                : ConnectionLoadResult::Outcome::OpenFailed;
        return result;
    }
    std::string bytes;
    const bool read = readWholeFile(fd, bytes);
    // The error is taken before close(), which could overwrite errno.
    const int readError = errno;
    ::close(fd);
    if (!read && bytes.empty()) {
        // Not readable at all (a folder, say): as if it could not be opened.
        result.outcome = ConnectionLoadResult::Outcome::OpenFailed;
        result.error = readError;
        return result;
    }
    // A read error later on counts as the end of the file: what came before is kept.
    result.complete = connection_file::decode(bytes, *this) && read;
    return result;
}

ConnectionSaveResult ConnectionDatabase::save(const std::string& path) const {
    ConnectionSaveResult result;
    const std::string bytes = connection_file::encode(*this);
    // The new file lies beside the old one, so the rename stays on one file system.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // The process id and the attempt make the name, as in "x.new-812-0" and then
        // "x.new-812-1".
        temp = path + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes the call fail when the name exists, so another file is never overwritten.
        // Only that failure leads to another attempt, 100 at most.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, errno};
    struct stat old{};
    // The new file takes over the old one's permission bits, which the rename would otherwise
    // replace with those of a fresh file. The mask drops the file type from st_mode.
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    // The data is flushed to disk before the rename, so the name does not come to stand for a file
    // whose contents are not yet written.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        result = {false, errno};
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    // A failed close() can report a late write error, and the rename is then skipped, leaving the
    // old file in place. errno is saved before unlink() can change it.
    if (::close(fd) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        result = {false, errno};
        ::unlink(temp.c_str());
    }
    return result;
}

} // namespace tarvo
