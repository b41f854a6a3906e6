// The unit on a loopback TCP port: one user at a time, "busy" to the next.
#include "sim/sim_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "sim/line_splitter.h"
#include "sim/server_loop_helpers.h"
#include "sim/unit_session.h"

namespace tarvo::sim {

// Serves one client at a time from a single poll loop. Each pass advances the session, sends what
// is due, decides whether the client must go, waits, reads the client and only then accepts. The
// client descriptor is -1 when nobody is connected, and closeClient is the one place that ends a
// connection, so descriptor, splitter and session stay in step.
int SimServer::runTcp(const std::atomic<bool>& stop) {
    if (!config_.allowRemote && !isLoopbackAddress(config_.bindAddress)) {
        std::fprintf(stderr, "tarvo-unit-sim: %s is not a loopback address (use --allow-remote to listen on it)\n",
                     config_.bindAddress.c_str());
        return 1;
    }
    in_addr addr{};
    if (inet_pton(AF_INET, config_.bindAddress.c_str(), &addr) != 1) {
        std::fprintf(stderr, "tarvo-unit-sim: %s is not a dotted IPv4 address\n", config_.bindAddress.c_str());
        return 1;
    }
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        std::perror("tarvo-unit-sim: socket");
        return 1;
    }
    const int one = 1;
    // Lets a restarted unit bind its port while connections of the previous run are still in
    // TIME_WAIT.
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr = addr;
    sa.sin_port = htons(static_cast<std::uint16_t>(config_.port));
    if (bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0 || listen(listener, 4) < 0) {
        std::fprintf(stderr, "tarvo-unit-sim: cannot listen on %s:%d: %s\n", config_.bindAddress.c_str(), config_.port,
                     std::strerror(errno));
        close(listener);
        return 1;
    }
    socklen_t len = sizeof sa;
    // Reads back the port really bound. With a configured port of 0 the system picks a free one,
    // and the line printed next is how a caller learns it.
    getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
    const int port = ntohs(sa.sin_port);
    std::printf("listening on %s:%d\n", config_.bindAddress.c_str(), port);
    std::fflush(stdout);
    transcript_.event("listening", config_.bindAddress + ":" + std::to_string(port));
    // A connection can vanish between poll and accept4; on a blocking listener accept4 would then
    // stall the whole loop.
    setNonBlocking(listener);

    UnitSession session(state_, config_, LinkKind::Tcp, &transcript_);
    LineSplitter splitter;
    int client = -1;

    auto closeClient = [&](std::int64_t now, const std::string& why) {
        // Without a client this does nothing, so the call after the loop needs no check of its
        // own.
        if (client < 0) return;
        close(client);
        client = -1;
        // Drops a half-received line, which would otherwise become the start of the next user's
        // first one.
        splitter.reset();
        session.detach(now, why);
    };
    const OutputQueue::Writer writer = [&](const char* data, std::size_t n) -> long {
        // MSG_NOSIGNAL turns a write to a departed client into an error; the default SIGPIPE would
        // end the process.
        const ssize_t w = send(client, data, n, MSG_NOSIGNAL);
        if (w >= 0) return static_cast<long>(w);
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    };

    while (!stop.load()) {
        std::int64_t now = monotonicMsInt();
        session.tick(now);
        if (session.takeStateDirty()) dirty_ = true;
        maybeSave(now, false);

        if (client >= 0) {
            // Draining comes first so that the unit's last words leave before it closes: a
            // requested close waits until the queue is empty. The limit on pending bytes stops a
            // client that never reads from growing the queue without end.
            if (!session.output().drain(now, writer))
                closeClient(now, "write failed");
            else if (session.closeRequested() && session.output().empty())
                closeClient(now, "closed by the unit");
            else if (session.output().pendingBytes() > kMaxPendingOutput)
                closeClient(now, "client not reading");
        }

        pollfd fds[2];
        int n = 0;
        int listenIndex = -1, clientIndex = -1;
        // During a reboot the listener is not polled, so new connections wait in the backlog until
        // the unit is up again.
        if (!session.rebooting(now)) {
            fds[n] = {listener, POLLIN, 0};
            listenIndex = n++;
        }
        if (client >= 0) {
            short events = POLLIN;
            if (session.output().ready(now)) events |= POLLOUT;
            fds[n] = {client, events, 0};
            clientIndex = n++;
        }
        std::int64_t wake = session.nextWake(now);
        const std::int64_t due = session.output().nextDue(now);
        // Output times matter only while there is a client to send to.
        if (client >= 0 && due >= 0 && due > now && due < wake) wake = due;
        const int r = poll(fds, static_cast<nfds_t>(n), pollTimeout(now, wake));
        if (r < 0) {
            // A signal such as the stop request interrupts poll; going round again tests the stop
            // flag.
            if (errno == EINTR) continue;
            std::perror("tarvo-unit-sim: poll");
            break;
        }
        now = monotonicMsInt();

        // A hang-up or error is also handled by reading: recv then returns the remaining data, the
        // end of the stream or the error itself.
        if (clientIndex >= 0 && client >= 0 && (fds[clientIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[4096];
            const ssize_t got = recv(client, buf, sizeof buf, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                closeClient(now, got == 0 ? "client closed" : "read failed");
            } else if (got > 0) {
                for (const std::string& line : splitter.feed(std::string_view(buf, static_cast<std::size_t>(got)))) {
                    session.handleLine(line, now);
                    // Once the unit wants to close and has nothing left to send, the remaining
                    // lines of this read are dropped.
                    if (session.closeRequested() && session.output().empty()) break;
                }
                // A reboot does not wait for an empty queue: what can go out now is sent once and
                // the connection is closed.
                if (session.rebooting(now) && session.closeRequested()) {
                    session.output().drain(now, writer);
                    closeClient(now, "warm boot");
                }
            }
        }
        // Accepting comes after reading, so a client found gone in this same pass has already made
        // room for the new one.
        if (listenIndex >= 0 && (fds[listenIndex].revents & POLLIN)) {
            sockaddr_in peer{};
            socklen_t plen = sizeof peer;
            const int fd = accept4(listener, reinterpret_cast<sockaddr*>(&peer), &plen, SOCK_CLOEXEC);
            if (fd >= 0) {
                char ip[INET_ADDRSTRLEN] = "?";
                inet_ntop(AF_INET, &peer.sin_addr, ip, sizeof ip);
                const std::string who = std::string(ip) + ":" + std::to_string(ntohs(peer.sin_port));
                if (client >= 0) {
                    // The first user may have left without our having read the end of its stream yet.
                    char probe;
                    // MSG_PEEK leaves the byte for the regular read, and MSG_DONTWAIT keeps the
                    // probe from blocking. A result of 0 is the end of the stream; unread data
                    // still counts as a client in place.
                    if (recv(client, &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0) closeClient(now, "client closed");
                }
                if (client >= 0) {
                    // The newcomer is told and closed without touching the session; sizeof minus 1
                    // leaves out the terminating null.
                    static const char busy[] = "busy\r\n";
                    (void)!send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL);
                    transcript_.event("busy", who);
                    close(fd);
                } else {
                    client = fd;
                    setNonBlocking(client);
                    // Sends short replies at once; otherwise they could be held back to be joined
                    // with later ones.
                    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                    splitter.reset();
                    session.attach(now, who);
                }
            }
        }
    }
    const std::int64_t now = monotonicMsInt();
    // Detaching comes before the final save, so a change it makes to the state is picked up too.
    closeClient(now, "unit stopped");
    close(listener);
    if (session.takeStateDirty()) dirty_ = true;
    maybeSave(now, true);
    transcript_.event("stopped");
    return 0;
}

} // namespace tarvo::sim
