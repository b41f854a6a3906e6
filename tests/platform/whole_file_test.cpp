/*
 * Replaces and reads whole files in temporary folders and checks bytes, permissions and leftovers.
 * A replace must either put the complete new content in place or report an errno value and leave
 * the old file as it was. Counting folder entries after each attempt shows whether a helper file
 * stayed behind. Access decides the permissions: shared files keep those they had, owner-only
 * files are narrowed.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace tarvo {
namespace {

using testing::FileSizeLimit;
using testing::TempFolder;
using whole_file::Access;

// Keeps the permission bits with set-id and sticky bits and drops the file type, so results
// compare directly with values such as 0640.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Counts direct entries of any kind, folders and links included, without descending.
size_t filesIn(const std::filesystem::path& folder) {
    size_t n = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

mode_t processUmask() {
    // The mask can only be read by setting another one, so it is put back at once. With a mask of
    // 022 a new shared file is expected as 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

TEST(WholeFile, ReplaceWritesTheBytesWithThePermissionsOfItsAccess) {
    struct Case {
        const char* what;
        Access access;
        int oldMode; // -1: no old file
        mode_t expected;
    };
    const Case cases[] = {
        {"a new document", Access::Shared, -1, static_cast<mode_t>(0666 & ~processUmask())},
        {"a document keeps its old permissions", Access::Shared, 0640, 0640},
        {"a new private file", Access::OwnerOnly, -1, 0600},
        {"a private file loses wider permissions", Access::OwnerOnly, 0644, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string path = dir.file("f");
        if (c.oldMode >= 0) {
            TempFolder::write(path, "old bytes, longer than the new ones");
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.oldMode)), 0);
        }
        // The length is given because the text holds a zero byte, which must be written like any
        // other. The old content is longer, so leftover bytes at the end would show.
        const FileWriteResult r = whole_file::replace(path, std::string("new\0!", 5), c.access);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(TempFolder::read(path), std::string("new\0!", 5));
        EXPECT_EQ(modeOf(path), c.expected);
        EXPECT_EQ(filesIn(dir.path()), 1u);
    }
}

TEST(WholeFile, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("real"));
    const std::string target = dir.file("real/data");
    TempFolder::write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = dir.file("data");
    // The link's target is relative, so it must be resolved from the link's own folder and not
    // from the working directory.
    std::filesystem::create_symlink("real/data", link);

    ASSERT_TRUE(whole_file::replace(link, "new", Access::Shared).ok);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real/data");
    EXPECT_EQ(TempFolder::read(target), "new");
    EXPECT_EQ(modeOf(target), 0640);
    // The new file was made beside the target, not beside the link.
    EXPECT_EQ(filesIn(dir.path()), 2u);
    EXPECT_EQ(filesIn(dir.file("real")), 1u);
}

TEST(WholeFile, AFailedReplaceLeavesTheOldFileAndNothingElse) {
    const std::string old(1089, 'o');
    const std::string bytes(1089, 'n');
    struct Case {
        const char* what;
        // Both the errno value expected and the choice of the scenario set up below.
        int error;
    };
    const Case cases[] = {
        {"the folder is a file", ENOTDIR},
        {"a directory stands at the path", EISDIR},
        {"the disk takes only 512 bytes", EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        std::string path = dir.file("doc");
        FileWriteResult r;
        if (c.error == ENOTDIR) {
            TempFolder::write(dir.file("plain"), old);
            r = whole_file::replace(dir.file("plain/doc"), bytes, Access::Shared);
            // From here path names the old file that must survive, not the path that was passed to
            // replace.
            path = dir.file("plain");
        } else if (c.error == EISDIR) {
            std::filesystem::create_directory(path);
            TempFolder::write(dir.file("doc/inside"), old);
            r = whole_file::replace(path, bytes, Access::Shared);
            path = dir.file("doc/inside");
        } else {
            TempFolder::write(path, old);
            // The limit lasts only for this block. At 1089 bytes the new content passes 512, so
            // the write fails partway, and the checks below run without the limit.
            FileSizeLimit limit(512);
            r = whole_file::replace(path, bytes, Access::Shared);
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, c.error) << std::strerror(r.error);
        EXPECT_EQ(TempFolder::read(path), old);
        EXPECT_EQ(filesIn(dir.path()), 1u);
    }
}

TEST(WholeFile, ReadAppendsAndTellsAMissingFile) {
    TempFolder dir;
    TempFolder::write(dir.file("f"), std::string("ab\0c", 4));
    std::string out = "x";
    EXPECT_TRUE(whole_file::read(dir.file("f"), out));
    EXPECT_EQ(out, std::string("xab\0c", 5));
    // Cleared first, so that ENOENT can only come from the read that follows.
    errno = 0;
    EXPECT_FALSE(whole_file::read(dir.file("missing"), out));
    EXPECT_EQ(errno, ENOENT);
}

} // namespace
} // namespace tarvo
