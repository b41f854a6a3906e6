/*
 * Opens a pseudo-terminal master, unlocks its slave and keeps the slave's path for the code under
 * test. If a step fails, the constructor leaves master_ at -1 and the path empty, which ready()
 * reports. send() and receive() then work on the non-blocking master, each within a time limit.
 */
#include "link/support/pty_pair.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace tarvo::test {

PtyPair::PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    char name[128];
    if (grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
        closeMaster();
        return;
    }
    slavePath_ = name;
    // With a blocking master, a write could hang once the slave stops reading, and the deadline in
    // send() would not be checked.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyPair::~PtyPair() { closeMaster(); }

void PtyPair::closeMaster() {
    if (master_ >= 0) ::close(master_);
    // The reset lets the destructor run after an explicit closeMaster() without closing the
    // descriptor twice.
    master_ = -1;
}

bool PtyPair::send(std::string_view bytes) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!bytes.empty()) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (std::chrono::steady_clock::now() > end) return false;
        pollfd room{master_, POLLOUT, 0};
        poll(&room, 1, 10);
    }
    return true;
}

std::string PtyPair::receive(size_t want, int limitMs) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (got.size() < want) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd data{master_, POLLIN, 0};
        if (poll(&data, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[512];
        // Never takes more than is still wanted; any surplus stays queued for the next call.
        const ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, want - got.size()));
        if (n > 0)
            got.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return got;
}

termios PtyPair::lineSettings() const {
    termios line{};
    tcgetattr(master_, &line);
    return line;
}

} // namespace tarvo::test
