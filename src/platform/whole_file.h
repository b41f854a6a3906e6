#pragma once
#include <string>
#include <string_view>

namespace tarvo {

// How a write of a whole file went; error is the errno of the step that
// failed (creating the new file, writing, flushing, closing or renaming).
struct FileWriteResult {
    bool ok = true;
    int error = 0;
};

// Files read and written in one piece.
namespace whole_file {

// Who may read a file that is written.
enum class Access {
    // Like any document: the old file's permissions, or those the process
    // gives new files (0666 less the umask).
    Shared,
    // The owner only (0600), whatever the old file had.
    OwnerOnly,
};

// Replaces the file at path with bytes. The new content is written to a
// file of its own in the same folder, flushed to the disk and renamed over
// the old one only when all of it is there, so a failure at any step leaves
// the old file as it was (and no new file behind). When path is a symbolic
// link, the file it points to is replaced and the link stays.
FileWriteResult replace(const std::string& path, std::string_view bytes, Access access);

// Appends the file's bytes to out. False when it cannot be opened or a read
// fails (errno tells why; what was read before stays in out).
bool read(const std::string& path, std::string& out);

} // namespace whole_file
} // namespace tarvo
