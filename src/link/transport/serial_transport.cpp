#include "link/transport/serial_transport.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace tarvo {

namespace {

using Clock = std::chrono::steady_clock;

int64_t microsecondsUntil(Clock::time_point deadline) {
    return std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
}

speed_t speedConstant(int baud) {
    switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 57600: return B57600;
    default: return B0;
    }
}

// Raw bytes, 8N1, no flow control; the rest (CLOCAL, HUPCL) as the port had it.
void makeLinkLine(termios& line) {
    line.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF |
                                           IXANY | INPCK);
    line.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    line.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    line.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    line.c_cflag |= CS8 | CREAD;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
}

// The group owning path, by name (or number when it has no name).
std::string owningGroup(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    long size = sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<size_t>(size > 0 ? size : 16384));
    group entry{};
    group* found = nullptr;
    if (getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return found->gr_name;
    return std::to_string(info.st_gid);
}

// Pseudo-terminals have no modem lines: those refusals are not failures.
bool modemLinesMissing(int error) { return error == ENOTTY || error == EINVAL; }

} // namespace

SerialTransport::SerialTransport(std::string devicePath) : Transport(Serial), device_(std::move(devicePath)) {}

SerialTransport::~SerialTransport() {
    if (isOpen()) close();
}

bool SerialTransport::open() {
    if (isOpen()) return true;
    clearFailure();
    const int fd = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        noteFailure("open", error);
        if (error == EACCES) {
            std::lock_guard hold(failureMutex_);
            accessGroup_ = owningGroup(device_);
        }
        return false;
    }
    // Not shared: other openers are refused by the terminal, and programs that
    // lock the port (as this one does) see it taken even when run as root.
    if (ioctl(fd, TIOCEXCL) != 0) return failOpen(fd, "exclusive use", errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return failOpen(fd, "lock", errno == EWOULDBLOCK ? EBUSY : errno);

    termios line{};
    if (tcgetattr(fd, &line) != 0) return failOpen(fd, "line settings", errno);
    makeLinkLine(line);
    cfsetispeed(&line, speedConstant(kOpenBaud));
    cfsetospeed(&line, speedConstant(kOpenBaud));
    baud_.store(kOpenBaud);
    if (tcsetattr(fd, TCSANOW, &line) != 0) return failOpen(fd, "line settings", errno);

    int lines = TIOCM_DTR | TIOCM_RTS;
    if (ioctl(fd, TIOCMBIS, &lines) != 0 && !modemLinesMissing(errno)) return failOpen(fd, "DTR and RTS", errno);
    tcflush(fd, TCIOFLUSH);

    const int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) return failOpen(fd, "wake event", errno);

    linkTimeouts_.store(false);
    interrupted_.store(false);
    wakeFd_.store(wake);
    fd_.store(fd);
    setOpen(true);
    return true;
}

bool SerialTransport::failOpen(int fd, const char* step, int error) {
    noteFailure(step, error);
    ::close(fd);
    return false;
}

bool SerialTransport::close() {
    if (!isOpen()) return true;
    const int fd = fd_.load();
    // What was written (a modem's "ath") goes out first; only what the port
    // could not send within the limit is discarded. Output that has left the
    // port is not touched: on a pseudo-terminal discarding it would take it
    // from the other side before that side has read it.
    const auto drainEnd = Clock::now() + std::chrono::milliseconds(kCloseDrainMs);
    int queued = 0;
    while (ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0 && Clock::now() < drainEnd) usleep(2000);
    int dtr = TIOCM_DTR;
    ioctl(fd, TIOCMBIS, &dtr);
    ioctl(fd, TIOCMBIC, &dtr); // the modem hangs up when DTR drops
    setOpen(false);
    const bool stuck = ioctl(fd, TIOCOUTQ, &queued) == 0 && queued > 0;
    tcflush(fd, stuck ? TCIOFLUSH : TCIFLUSH); // and close does not wait for stuck output
    fd_.store(-1);
    ::close(fd);
    const int wake = wakeFd_.exchange(-1);
    if (wake >= 0) ::close(wake);
    return true;
}

bool SerialTransport::write(const uint8_t* bytes, size_t count, size_t& written) {
    written = 0;
    const int fd = fd_.load();
    if (fd < 0) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kWriteLimitMs);
    while (written < count) {
        const ssize_t sent = ::write(fd, bytes + written, count - written);
        if (sent > 0) {
            written += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            noteFailure("write", errno);
            clearLineErrors(fd);
            return false;
        }
        // The port is full: wait for room, but not past the limit.
        const int64_t leftUs = microsecondsUntil(deadline);
        if (leftUs <= 0) break; // what is left is the caller's to send again
        pollfd room{fd, POLLOUT, 0};
        const int ready = poll(&room, 1, static_cast<int>(std::min<int64_t>(100, leftUs / 1000 + 1)));
        if (ready < 0 && errno != EINTR) {
            noteFailure("write", errno);
            return false;
        }
        if (ready > 0 && (room.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(room.revents & POLLOUT)) {
            noteFailure("write", EIO);
            clearLineErrors(fd);
            return false;
        }
    }
    return true;
}

void SerialTransport::clearLineErrors(int fd) {
    // A break the port may be sending ends, and output suspended by a stray
    // XOFF goes on, so that the next transfer can succeed.
    ioctl(fd, TIOCCBRK);
    tcflow(fd, TCOON);
}

SerialTransport::Wait SerialTransport::waitReadable(int fd, int64_t limitUs, short& revents) {
    revents = 0;
    if (interrupted_.load()) return Wait::Interrupted;
    const int wake = wakeFd_.load();
    pollfd watch[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
    const nfds_t watched = wake >= 0 ? 2 : 1;
    limitUs = std::max<int64_t>(0, limitUs);
    const timespec limit{static_cast<time_t>(limitUs / 1000000), static_cast<long>(limitUs % 1000000) * 1000};
    const int ready = ppoll(watch, watched, &limit, nullptr);
    if (ready < 0) return errno == EINTR ? Wait::Timeout : Wait::Failed;
    if (watched == 2 && watch[1].revents != 0) return Wait::Interrupted;
    if (ready == 0) return Wait::Timeout;
    revents = watch[0].revents;
    if (revents & POLLIN) return Wait::Readable;
    return (revents & (POLLHUP | POLLERR | POLLNVAL)) ? Wait::Failed : Wait::Timeout;
}

bool SerialTransport::read(uint8_t* buffer, size_t count, size_t& got, int waitMs) {
    got = 0;
    const int fd = fd_.load();
    if (fd < 0 || interrupted_.load()) return false;
    if (count == 0) return true;
    const bool linkTimeouts = linkTimeouts_.load();
    const auto start = Clock::now();
    int64_t firstWaitMs = std::max(0, waitMs);
    auto totalEnd = start + std::chrono::milliseconds(firstWaitMs);
    if (linkTimeouts) {
        const int64_t totalMs =
            kReadTotalConstantMs + kReadTotalPerByteMs * static_cast<int64_t>(std::min<size_t>(count, 1 << 20));
        firstWaitMs = std::min(firstWaitMs, totalMs);
        totalEnd = start + std::chrono::milliseconds(totalMs);
    }
    const auto firstEnd = start + std::chrono::milliseconds(firstWaitMs);

    // Takes what the port holds now; false when it failed.
    auto take = [&](short revents) {
        for (;;) {
            const ssize_t n = ::read(fd, buffer + got, count - got);
            if (n > 0) {
                got += static_cast<size_t>(n);
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                noteFailure("read", errno);
                return false;
            }
            // Nothing there: the end of the line when the other side has hung up.
            if (revents & POLLHUP) {
                noteFailure("read", EIO);
                return false;
            }
            return true;
        }
    };

    // The first byte.
    while (got == 0) {
        short revents = 0;
        switch (waitReadable(fd, microsecondsUntil(firstEnd), revents)) {
        case Wait::Interrupted: return false;
        case Wait::Failed: noteFailure("read", EIO); return false;
        case Wait::Timeout:
            if (Clock::now() >= firstEnd) return true;
            continue;
        case Wait::Readable:
            if (!take(revents)) return false;
            if (got == 0 && Clock::now() >= firstEnd) return true;
            break;
        }
    }
    if (!linkTimeouts) return true;

    // More, while bytes keep coming less than 1 ms apart. A failure or an
    // interruption seen here ends this read with its bytes; the next read reports it.
    while (got < count) {
        const int64_t leftUs = std::min<int64_t>(kReadIntervalUs, microsecondsUntil(totalEnd));
        if (leftUs <= 0) break;
        short revents = 0;
        if (waitReadable(fd, leftUs, revents) != Wait::Readable) break;
        const size_t before = got;
        if (!take(revents) || got == before) break;
    }
    return true;
}

void SerialTransport::interruptRead() {
    interrupted_.store(true);
    const int wake = wakeFd_.load();
    if (wake >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t done = ::write(wake, &one, sizeof one);
    }
}

bool SerialTransport::applyLineSettings(int baud) {
    const int fd = fd_.load();
    const speed_t speed = speedConstant(baud);
    if (fd < 0 || speed == B0) return false;
    termios line{};
    if (tcgetattr(fd, &line) != 0) {
        noteFailure("line settings", errno);
        return false;
    }
    cfsetispeed(&line, speed);
    cfsetospeed(&line, speed);
    if (tcsetattr(fd, TCSANOW, &line) != 0) {
        noteFailure("line settings", errno);
        return false;
    }
    // tcsetattr succeeds when any part took: the speed must have.
    termios now{};
    if (tcgetattr(fd, &now) != 0 || cfgetospeed(&now) != speed || cfgetispeed(&now) != speed) {
        noteFailure("line settings", EINVAL);
        return false;
    }
    baud_.store(baud);
    // What arrived at the previous speed is garbage.
    tcflush(fd, TCIFLUSH);
    return true;
}

size_t SerialTransport::queuedBytes() const {
    const int fd = fd_.load();
    int unsent = 0;
    int unread = 0;
    if (fd < 0 || ioctl(fd, TIOCOUTQ, &unsent) != 0 || ioctl(fd, TIOCINQ, &unread) != 0) return 0;
    return static_cast<size_t>(std::max(0, unsent) + std::max(0, unread));
}

void SerialTransport::noteFailure(const char* step, int error) {
    std::lock_guard hold(failureMutex_);
    lastErrno_ = error;
    lastError_ = device_ + ": " + step + ": " + std::strerror(error);
}

void SerialTransport::clearFailure() {
    std::lock_guard hold(failureMutex_);
    lastErrno_ = 0;
    lastError_.clear();
    accessGroup_.clear();
}

int SerialTransport::lastErrno() const {
    std::lock_guard hold(failureMutex_);
    return lastErrno_;
}

std::string SerialTransport::lastError() const {
    std::lock_guard hold(failureMutex_);
    return lastError_;
}

std::string SerialTransport::accessGroup() const {
    std::lock_guard hold(failureMutex_);
    return accessGroup_;
}

} // namespace tarvo
