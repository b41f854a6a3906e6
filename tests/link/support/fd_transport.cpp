/*
 * Passes a link's bytes over a descriptor handed in at construction, so open() only flips the open
 * flag, while close() shuts the socket down and leaves the descriptor to the destructor.
 */
#include "link/support/fd_transport.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvo::test {

FdTransport::~FdTransport() {
    if (isOpen()) close();
    if (fd_ >= 0) ::close(fd_);
}

bool FdTransport::open() {
    if (isOpen() || fd_ < 0) return false;
    setOpen(true);
    return true;
}

bool FdTransport::close() {
    if (!isOpen()) return false;
    ::shutdown(fd_, SHUT_RDWR);
    setOpen(false);
    return true;
}

bool FdTransport::write(const uint8_t* bytes, size_t count, size_t& written) {
    written = 0;
    const ssize_t sent = ::send(fd_, bytes, count, MSG_NOSIGNAL);
    if (sent < 0) return false;
    written = static_cast<size_t>(sent);
    return true;
}

bool FdTransport::read(uint8_t* buffer, size_t count, size_t& got, int waitMs) {
    // Without interruptRead: short waits, so that a disconnect is seen soon.
    got = 0;
    pollfd data{fd_, POLLIN, 0};
    // A waitMs of 30 becomes a single 1 ms poll that returns true with got at 0, and the caller
    // has to ask again.
    const int ready = poll(&data, 1, waitMs > 1 ? 1 : waitMs);
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;
    const ssize_t received = ::recv(fd_, buffer, count, MSG_DONTWAIT);
    // After a readable poll, zero bytes mean that the peer ended the stream.
    if (received == 0) return false;
    if (received < 0) return errno == EAGAIN || errno == EINTR;
    got = static_cast<size_t>(received);
    return true;
}

} // namespace tarvo::test
