/*
 * Gets a new password from a stream and can print its hash. Reading has two ways, a dialogue when
 * the input is a terminal and a plain first line when it is a pipe or file, and both end in the
 * same checks. The hashing command sends prompts and errors to `err`, so that `out` carries
 * nothing but the hash.
 */
#include "gateway/access/new_password_input.h"

#include "gateway/access/password_hash.h"

#include <termios.h>
#include <unistd.h>

namespace tarvo::gateway {

namespace {

// The terminal's echo off while it lives.
class EchoOff {
public:
    explicit EchoOff(int fd) : fd_(fd) {
        if (::tcgetattr(fd_, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards what was typed but not yet read, so earlier keystrokes do not
        // slip into the password. active_ records whether there is a change for the destructor to
        // undo.
        active_ = ::tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (active_) ::tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

// The end of the input ends a line just as '\n' does, so empty input gives an empty line. nullopt
// means only that the line is too long.
std::optional<QByteArray> readLine(std::FILE* in) {
    QByteArray line;
    for (int c = std::fgetc(in); c != EOF && c != '\n'; c = std::fgetc(in)) {
        line.append(static_cast<char>(c));
        if (line.size() > kMaxPasswordBytes) return std::nullopt;
    }
    // Lets a file with CRLF line ends give the same password as one with LF.
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

} // namespace

NewPasswordInput readNewPassword(std::FILE* in, std::FILE* prompt) {
    const int fd = ::fileno(in);
    std::optional<QByteArray> first;
    if (::isatty(fd)) {
        // Lives to the end of this block, so the echo comes back on the early return as well.
        EchoOff quiet(fd);
        std::fputs("New password: ", prompt);
        std::fflush(prompt);
        first = readLine(in);
        // Starts with a newline because the user's own Enter is not shown while the echo is off.
        std::fputs("\nThe same again: ", prompt);
        std::fflush(prompt);
        const std::optional<QByteArray> second = readLine(in);
        std::fputs("\n", prompt);
        if (first && second && *first != *second) return {std::nullopt, QStringLiteral("the passwords differ")};
    } else {
        first = readLine(in);
    }
    if (!first) return {std::nullopt, QStringLiteral("the password is longer than 1024 bytes")};
    if (first->isEmpty()) return {std::nullopt, QStringLiteral("the password is empty")};
    return {first, {}};
}

int runHashPassword(std::FILE* in, std::FILE* out, std::FILE* err) {
    const NewPasswordInput input = readNewPassword(in, err);
    if (!input.password) {
        std::fprintf(err, "tarvo-gateway: %s\n", qPrintable(input.error));
        return 1;
    }
    const QByteArray hash = hashPassword(*input.password);
    if (hash.isEmpty()) {
        std::fputs("tarvo-gateway: the password could not be hashed (out of memory?)\n", err);
        return 1;
    }
    std::fprintf(out, "%s\n", hash.constData());
    return 0;
}

} // namespace tarvo::gateway
