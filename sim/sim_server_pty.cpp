// The unit on a pseudo-terminal, the way its serial port behaves, with an optional modem.
#include "sim/sim_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>

#include <memory>

#include "sim/line_splitter.h"
#include "sim/modem_front.h"
#include "sim/param_catalog.h"
#include "sim/server_loop_helpers.h"
#include "sim/unit_session.h"

namespace tarvo::sim {

int SimServer::runPty(const std::atomic<bool>& stop) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) < 0 || unlockpt(master) < 0) {
        std::perror("tarvo-unit-sim: pseudo-terminal");
        return 1;
    }
    const char* slaveName = ptsname(master);
    if (!slaveName) {
        std::perror("tarvo-unit-sim: ptsname");
        return 1;
    }
    const std::string slave = slaveName;
    struct stat st {};
    if (lstat(config_.ptyPath.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            std::fprintf(stderr, "tarvo-unit-sim: %s exists and is not a symbolic link; not replacing it\n",
                         config_.ptyPath.c_str());
            return 1;
        }
        unlink(config_.ptyPath.c_str());
    }
    if (symlink(slave.c_str(), config_.ptyPath.c_str()) < 0) {
        std::fprintf(stderr, "tarvo-unit-sim: cannot link %s to %s: %s\n", config_.ptyPath.c_str(), slave.c_str(),
                     std::strerror(errno));
        return 1;
    }
    // The line starts raw at the unit's speed, as a port fresh from open.
    {
        termios t{};
        tcgetattr(master, &t);
        cfmakeraw(&t);
        t.c_cflag |= CLOCAL | CREAD;
        const int baud = baudOfSetting(state_.value(kSystemTable, kBaudParamIndex));
        cfsetispeed(&t, speedConstant(baud));
        cfsetospeed(&t, speedConstant(baud));
        tcsetattr(master, TCSANOW, &t);
    }
    setNonBlocking(master);
    std::printf("pty %s -> %s\n", config_.ptyPath.c_str(), slave.c_str());
    std::fflush(stdout);
    transcript_.event("pty", config_.ptyPath + " -> " + slave);

    UnitSession session(state_, config_, LinkKind::Serial, &transcript_);
    LineSplitter splitter;
    std::unique_ptr<ModemFront> modem;
    if (config_.modem)
        modem = std::make_unique<ModemFront>(config_.dialResult, config_.dialDelayMs, session.output(), &transcript_);

    bool present = true; // a client may have the line open; a hang-up says it left
    int lastSpeed = -1;
    bool wasRebooting = false;
    bool cut = false; // a drop fault took the direct line away
    if (!modem) session.attach(monotonicMsInt(), slave);

    const OutputQueue::Writer writer = [&](const char* data, std::size_t n) -> long {
        const ssize_t w = write(master, data, n);
        if (w >= 0) return static_cast<long>(w);
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    };
    auto lineSpeed = [&]() {
        termios t{};
        if (tcgetattr(master, &t) < 0) return 0;
        return baudOfSpeed(cfgetospeed(&t));
    };

    while (!stop.load()) {
        std::int64_t now = monotonicMsInt();
        const int unitBaud = baudOfSetting(state_.value(kSystemTable, kBaudParamIndex));
        const int speed = lineSpeed();
        // A modem talks to the client at whatever speed the client chose.
        const bool speedOk = modem || speed == unitBaud;
        if (speed != lastSpeed) {
            transcript_.event("line speed",
                              std::to_string(speed) +
                                  (speedOk ? " (matches)" : " (unit expects " + std::to_string(unitBaud) + ")"));
            lastSpeed = speed;
        }
        session.output().setByteRate(session.outputRate((modem ? (speed > 0 ? speed : unitBaud) : unitBaud) / 10));

        if (modem && modem->tick(now)) session.attach(now, "modem carrier");
        session.tick(now);
        if (session.takeStateDirty()) dirty_ = true;
        maybeSave(now, false);
        const bool rebooting = session.rebooting(now);
        if (wasRebooting && !rebooting) {
            transcript_.event("booted");
            if (!modem && !cut) session.attach(now, slave);
        }
        wasRebooting = rebooting;

        if (present && speedOk && !rebooting) {
            if (!session.output().drain(now, writer)) present = false;
        } else {
            session.output().clear(); // nobody there, or garbled at the wrong speed
        }
        if (session.closeRequested()) {
            // A drop on a serial line: the modem loses its carrier, a direct cable goes dead
            // until the client opens the line again.
            session.clearCloseRequest();
            session.detach(now, modem ? "carrier lost" : "line cut");
            if (modem)
                modem->carrierLost(now);
            else
                cut = true;
        }

        pollfd fd{master, 0, 0};
        if (present) {
            fd.events = POLLIN;
            if (speedOk && session.output().ready(now)) fd.events |= POLLOUT;
        }
        std::int64_t wake = session.nextWake(now);
        if (modem && modem->nextWake() >= 0 && modem->nextWake() < wake) wake = modem->nextWake();
        const std::int64_t due = session.output().nextDue(now);
        if (due > now && due < wake) wake = due;
        int timeout = pollTimeout(now, wake);
        if (!present && timeout > 50) timeout = 50; // look again soon whether a client opened the line
        const int r = poll(&fd, 1, present ? timeout : 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            std::perror("tarvo-unit-sim: poll");
            break;
        }
        now = monotonicMsInt();
        if (!present) {
            if (!(fd.revents & POLLHUP)) {
                present = true;
                transcript_.event("line opened");
                cut = false;
                if (!modem && !session.rebooting(now)) session.attach(now, slave);
            } else {
                poll(nullptr, 0, timeout);
            }
            continue;
        }
        // What the client wrote before it closed the line is read first.
        if ((fd.revents & POLLHUP) && !(fd.revents & POLLIN)) {
            present = false;
            splitter.reset();
            session.detach(now, "line closed");
            if (modem) modem->lineDropped();
            tcflush(master, TCIOFLUSH);
            continue;
        }
        if (fd.revents & POLLIN) {
            char buf[1024];
            const ssize_t got = read(master, buf, sizeof buf);
            if (got <= 0) continue;
            // The speed the client has set now decides whether these bytes arrived whole.
            const int readSpeed = lineSpeed();
            if (!modem && readSpeed != unitBaud) {
                transcript_.event("garbled", std::to_string(got) + " bytes at " + std::to_string(readSpeed) + " baud");
                splitter.reset();
                continue;
            }
            for (const std::string& line : splitter.feed(std::string_view(buf, static_cast<std::size_t>(got)))) {
                if (modem && modem->mode() != ModemFront::Mode::Online) {
                    modem->handleCommandLine(line, now);
                } else if (modem && modem->isHangUp(line)) {
                    session.detach(now, "modem hang-up");
                    modem->hangUp(line, now);
                } else {
                    session.handleLine(line, now);
                }
            }
        }
    }
    unlink(config_.ptyPath.c_str());
    close(master);
    if (session.takeStateDirty()) dirty_ = true;
    maybeSave(monotonicMsInt(), true);
    transcript_.event("stopped");
    return 0;
}

} // namespace tarvo::sim
