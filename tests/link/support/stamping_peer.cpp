/*
 * Accepts a loopback client and reads it byte by byte together with the kernel's receive stamps,
 * on a thread of its own. serve() passes each byte to take(), which groups them into lines under
 * mutex_ and answers "echo" so that a link can finish connecting. Tests look only at lines that a
 * later one has followed, because the last may still be growing.
 */
#include "link/support/stamping_peer.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvo::test {

namespace {

constexpr int kPollMs = 10;

// Reads one byte and the kernel's receive stamp of the segment that held it.
// 1: a byte (stamp 0 when the kernel gave none), 0: closed, -1: nothing now.
int readStampedByte(int fd, char& byte, StampingPeer::Stamp& stamp) {
    // One byte per call, since a single longer read could span several segments and would not give
    // each byte its own stamp.
    iovec part{&byte, 1};
    // Aligned because the CMSG macros read cmsghdr structures straight from this buffer.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t got = ::recvmsg(fd, &message, MSG_DONTWAIT);
    if (got == 0) return 0;
    if (got < 0) return -1;
    stamp = StampingPeer::Stamp{0};
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
            timespec at{};
            // Copied rather than read through a cast pointer, as CMSG_DATA does not promise
            // alignment for a timespec.
            std::memcpy(&at, CMSG_DATA(c), sizeof at);
            stamp = std::chrono::seconds(at.tv_sec) + std::chrono::nanoseconds(at.tv_nsec);
        }
    }
    return 1;
}

} // namespace

StampingPeer::StampingPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Asked for on the listener, the stamps start early and the accepted
    // connection inherits them.
    const int on = 1;
    if (setsockopt(listener_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0)
        throw std::runtime_error("SO_TIMESTAMPNS");
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 1) != 0)
        throw std::runtime_error("bind/listen");
    socklen_t size = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&StampingPeer::serve, this);
}

StampingPeer::~StampingPeer() {
    stop_.store(true);
    // client_ has no lock, so it may be touched here only after the thread has ended.
    thread_.join();
    if (client_ >= 0) ::close(client_);
    ::close(listener_);
}

bool StampingPeer::waitForEnded(const std::string& text, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        // Leaves out the last line, which may still be arriving; written as i + 1 so that an empty
        // list does not wrap around.
        for (size_t i = 0; i + 1 < lines_.size(); ++i) {
            if (lines_[i].text == text) return true;
        }
        return false;
    });
}

std::vector<StampingPeer::Arrival> StampingPeer::endedLines() const {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return {};
    return {lines_.begin(), lines_.end() - 1};
}

void StampingPeer::reply(const char* bytes) { ::send(client_, bytes, std::strlen(bytes), MSG_NOSIGNAL); }

void StampingPeer::take(char byte, Stamp stamp) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and would count
    // as line ends.
    const bool lineEnd = static_cast<unsigned char>(byte) < 32;
    const bool stamped = stamp.count() != 0;
    if (stamped) stamping_.store(true);
    bool echoEnded = false;
    {
        std::lock_guard lock(mutex_);
        // For "a\r\nb", 'a' opens a line, CR and LF move its lastOfLineEnd, and 'b' opens the next
        // line, which completes the first. Line ends before any text find no line and are ignored.
        if (!lineEnd && inLineEnd_) lines_.push_back(Arrival{{}, stamp, stamp, true});
        if (!lines_.empty()) {
            Arrival& line = lines_.back();
            // A single unstamped byte marks the line as unstamped for good.
            line.stamped = line.stamped && stamped;
            if (lineEnd) {
                // True only at the first byte of the line end, so "echo\r\n" gets one answer, not
                // two.
                echoEnded = !inLineEnd_ && line.text == "echo";
                line.lastOfLineEnd = stamp;
            } else {
                line.text.push_back(byte);
            }
        }
        inLineEnd_ = lineEnd;
    }
    changed_.notify_all();
    if (echoEnded) reply("\r\necho.\r\n");
}

void StampingPeer::serve() {
    while (!stop_.load()) {
        if (client_ < 0) {
            pollfd waiting{listener_, POLLIN, 0};
            if (poll(&waiting, 1, kPollMs) <= 0) continue;
            client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            continue;
        }
        pollfd data{client_, POLLIN, 0};
        if (poll(&data, 1, kPollMs) <= 0) continue;
        // Drains what has already arrived before polling again, one stamp per byte.
        for (;;) {
            char byte = 0;
            Stamp stamp{};
            const int got = readStampedByte(client_, byte, stamp);
            if (got <= 0) {
                if (got == 0) {
                    ::close(client_);
                    client_ = -1;
                }
                break;
            }
            take(byte, stamp);
        }
    }
}

} // namespace tarvo::test
