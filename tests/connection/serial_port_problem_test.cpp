/*
 * Checks the sentence serialPortProblem returns for a device path: one for a path that does not
 * exist, an empty string for a file the user may use, and one naming the owning group for a file
 * that is closed to the user. Plain files in a fresh temporary folder take the place of devices.
 * makeDevice records its files so that TearDown can unlink them before rmdir, which removes only
 * an empty folder. Root passes permission checks, so the locked case goes through asAnotherUser.
 */
#include "connection/serial_port_problem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tarvo {
namespace {

class SerialPortProblem : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvo-port-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ::chmod(dir_.c_str(), 0755); // others may look inside
    }
    void TearDown() override {
        for (const std::string& f : files_) ::unlink(f.c_str());
        ::rmdir(dir_.c_str());
    }
    std::string makeDevice(const char* name, mode_t mode, gid_t group) {
        const std::string path = dir_ + "/" + name;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
        EXPECT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(::chown(path.c_str(), geteuid(), group), 0);
        // The umask can cut the mode given to open, so chmod sets the exact one.
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        files_.push_back(path);
        return path;
    }
    // serialPortProblem(path) as a user that owns nothing here: as root, in a
    // child that has become "nobody"; else as this user.
    static std::string asAnotherUser(const std::string& path) {
        if (geteuid() != 0) return serialPortProblem(path);
        int out[2];
        if (::pipe(out) != 0) return "pipe failed";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            // The order matters: after setuid the child has no right left to change its groups or
            // its gid.
            const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
            const std::string text = dropped ? serialPortProblem(path) : std::string("could not drop root");
            [[maybe_unused]] ssize_t n = ::write(out[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(out[1]);
        std::string text;
        char buffer[256];
        // read returns 0 once no write end is open, so the parent has to close its own copy before
        // this loop.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        ::close(out[0]);
        ::waitpid(child, nullptr, 0);
        return text;
    }

    std::string dir_;
    std::vector<std::string> files_;
};

TEST_F(SerialPortProblem, AMissingDeviceIsNamed) {
    const std::string missing = dir_ + "/ttyS9";
    EXPECT_EQ(serialPortProblem(missing), "There is no device " + missing + ".");
}

TEST_F(SerialPortProblem, AUsableDeviceNeedsNoWord) {
    EXPECT_EQ(serialPortProblem(makeDevice("ttyUSB0", 0600, getegid())), "");
}

TEST_F(SerialPortProblem, ALockedDeviceNamesTheGroupThatMayUseIt) {
    const struct group* owner = ::getgrgid(getegid());
    ASSERT_NE(owner, nullptr);
    // As root, 0660 shuts out "nobody", who has no groups. Otherwise this user owns the file, and
    // only mode 0 closes it to the owner too.
    const std::string device = makeDevice("ttyS0", geteuid() == 0 ? 0660 : 0, getegid());
    EXPECT_EQ(asAnotherUser(device), "You are not allowed to use " + device + ": it is open to the group \"" +
                                         owner->gr_name + "\". Ask to be made a member, then log in again.");
}

} // namespace
} // namespace tarvo
