// tarvo-gateway-passwd on a terminal: it asks twice with the echo off, and
// the two answers must match.
#include "gateway/access/password_hash.h"
#include "gateway/access/users_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace tarvo::gateway {
namespace {

// Bounds each single wait for output, not a whole test, and is reached only when the program
// hangs.
constexpr int kWaitMs = 20000;

// The program on the slave side of a pseudo-terminal.
class PasswdOnTerminal {
public:
    explicit PasswdOnTerminal(const QString& usersPath) {
        // forkpty returns 0 in the child, whose standard streams are now the terminal. If execl
        // fails, _exit ends the child at once, without running the exit handlers it inherited from
        // the test process. The entry is always for "vera".
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            const QByteArray path = QFile::encodeName(usersPath);
            ::execl(TARVO_GATEWAY_PASSWD_PATH, "tarvo-gateway-passwd", path.constData(), "vera", nullptr);
            ::_exit(127);
        }
    }
    ~PasswdOnTerminal() {
        // A test that stops early leaves the program running, so it is killed and reaped here.
        // After exitCode has reaped it this must not happen, since the system may have given the
        // process id to another process.
        if (master_ >= 0) ::close(master_);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads until the output so far contains `text`; false when it does not come.
    bool waitFor(QByteArrayView text) {
        // The search covers everything read so far, so a prompt that arrives in two reads is still
        // found, and text already seen returns at once. When the program has ended and its output
        // is used up, read fails and the result is false.
        while (!seen_.contains(text)) {
            pollfd ready{master_, POLLIN, 0};
            if (::poll(&ready, 1, kWaitMs) <= 0) return false;
            char buffer[256];
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) return false;
            seen_.append(buffer, got);
        }
        return true;
    }
    // On Linux the master side reports the settings of the slave, so this sees what the program
    // has set.
    bool echoIsOff() const {
        termios settings{};
        return ::tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO) == 0;
    }
    // The line must end in a line end, because the terminal passes input on by whole lines. The
    // negation is there because GCC warns about an ignored write result even behind a plain cast
    // to void.
    void type(const QByteArray& line) { (void)!::write(master_, line.constData(), size_t(line.size())); }
    // Blocks until the program ends and gives -1 if a signal ended it. Call it once: the process
    // is gone afterwards, which exited_ tells the destructor.
    int exitCode() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -1;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const QByteArray& seen() const { return seen_; }

private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool exited_ = false;
    QByteArray seen_;
};

TEST(GatewayPasswdOnATerminal, AsksTwiceWithoutEchoAndWritesTheEntry) {
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    PasswdOnTerminal passwd(path);
    ASSERT_TRUE(passwd.started());
    ASSERT_TRUE(passwd.waitFor("New password: ")) << passwd.seen().constData();
    // The echo has to be off by the time the prompt can be read; otherwise a quick answer would
    // show on the screen.
    EXPECT_TRUE(passwd.echoIsOff());
    passwd.type("tty secret 9\n");
    ASSERT_TRUE(passwd.waitFor("The same again: ")) << passwd.seen().constData();
    EXPECT_TRUE(passwd.echoIsOff());
    passwd.type("tty secret 9\n");
    EXPECT_EQ(passwd.exitCode(), 0);
    // Output written just before the exit may still be unread. It is drained so that the search
    // for the password covers it too; whether the text comes does not matter here.
    passwd.waitFor("in "); // the rest of the output
    EXPECT_FALSE(passwd.seen().contains("tty secret 9")) << passwd.seen().constData();
    const UsersFileRead read = readUsersFile(path);
    ASSERT_TRUE(read.users) << read.error.toStdString();
    EXPECT_TRUE(passwordMatches("tty secret 9", read.users->value("vera").passwordHash));
}

TEST(GatewayPasswdOnATerminal, TwoDifferentAnswersWriteNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("users");
    PasswdOnTerminal passwd(path);
    ASSERT_TRUE(passwd.started());
    ASSERT_TRUE(passwd.waitFor("New password: "));
    passwd.type("first try\n");
    ASSERT_TRUE(passwd.waitFor("The same again: "));
    passwd.type("second try\n");
    EXPECT_TRUE(passwd.waitFor("the passwords differ")) << passwd.seen().constData();
    EXPECT_EQ(passwd.exitCode(), 1);
    // The users file did not exist before, so a mismatch must not even create an empty one.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace tarvo::gateway
