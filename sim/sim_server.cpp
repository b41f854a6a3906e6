#include "sim/sim_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sim/line_splitter.h"
#include "sim/modem_front.h"
#include "sim/param_catalog.h"
#include "sim/unit_session.h"

namespace tarvo::sim {

namespace {

constexpr std::size_t kMaxPendingOutput = 4u << 20;  // a client that stops reading is dropped

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int pollTimeout(std::int64_t now, std::int64_t wake) {
  if (wake < 0) return 250;
  const std::int64_t d = wake - now;
  return d <= 0 ? 0 : d > 250 ? 250 : static_cast<int>(d);
}

speed_t speedConstant(int baud) {
  switch (baud) {
    case 9600: return B9600;
    case 19200: return B19200;
    case 57600: return B57600;
    default: return B9600;
  }
}

int baudOfSpeed(speed_t s) {
  switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

}  // namespace

bool isLoopbackAddress(const std::string& address) {
  in_addr a{};
  if (inet_pton(AF_INET, address.c_str(), &a) != 1) return false;
  return (ntohl(a.s_addr) >> 24) == 127;
}

SimServer::SimServer(const SimConfig& config, UnitState& state, Transcript& transcript,
                     std::function<void()> saveState)
    : config_(config), state_(state), transcript_(transcript), saveState_(std::move(saveState)) {}

int SimServer::run(const std::atomic<bool>& stop) {
  return config_.ptyPath.empty() ? runTcp(stop) : runPty(stop);
}

void SimServer::maybeSave(std::int64_t now, bool force) {
  if (!dirty_ || !saveState_) return;
  if (!force && now - lastSave_ < 500) return;
  saveState_();
  dirty_ = false;
  lastSave_ = now;
}

// --- TCP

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
  getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
  const int port = ntohs(sa.sin_port);
  std::printf("listening on %s:%d\n", config_.bindAddress.c_str(), port);
  std::fflush(stdout);
  transcript_.event("listening", config_.bindAddress + ":" + std::to_string(port));
  setNonBlocking(listener);

  UnitSession session(state_, config_, LinkKind::Tcp, &transcript_);
  LineSplitter splitter;
  int client = -1;

  auto closeClient = [&](std::int64_t now, const std::string& why) {
    if (client < 0) return;
    close(client);
    client = -1;
    splitter.reset();
    session.detach(now, why);
  };
  const OutputQueue::Writer writer = [&](const char* data, std::size_t n) -> long {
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
      if (!session.output().drain(now, writer)) closeClient(now, "write failed");
      else if (session.closeRequested() && session.output().empty()) closeClient(now, "closed by the unit");
      else if (session.output().pendingBytes() > kMaxPendingOutput) closeClient(now, "client not reading");
    }

    pollfd fds[2];
    int n = 0;
    int listenIndex = -1, clientIndex = -1;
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
    if (client >= 0 && due >= 0 && due > now && due < wake) wake = due;
    const int r = poll(fds, static_cast<nfds_t>(n), pollTimeout(now, wake));
    if (r < 0) {
      if (errno == EINTR) continue;
      std::perror("tarvo-unit-sim: poll");
      break;
    }
    now = monotonicMsInt();

    if (clientIndex >= 0 && client >= 0 && (fds[clientIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[4096];
      const ssize_t got = recv(client, buf, sizeof buf, 0);
      if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
        closeClient(now, got == 0 ? "client closed" : "read failed");
      } else if (got > 0) {
        for (const std::string& line : splitter.feed(std::string_view(buf, static_cast<std::size_t>(got)))) {
          session.handleLine(line, now);
          if (session.closeRequested() && session.output().empty()) break;
        }
        if (session.rebooting(now) && session.closeRequested()) {
          session.output().drain(now, writer);
          closeClient(now, "warm boot");
        }
      }
    }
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
          if (recv(client, &probe, 1, MSG_PEEK | MSG_DONTWAIT) == 0) closeClient(now, "client closed");
        }
        if (client >= 0) {
          static const char busy[] = "busy\r\n";
          (void)!send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL);
          transcript_.event("busy", who);
          close(fd);
        } else {
          client = fd;
          setNonBlocking(client);
          setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
          splitter.reset();
          session.attach(now, who);
        }
      }
    }
  }
  const std::int64_t now = monotonicMsInt();
  closeClient(now, "unit stopped");
  close(listener);
  if (session.takeStateDirty()) dirty_ = true;
  maybeSave(now, true);
  transcript_.event("stopped");
  return 0;
}

// --- pseudo-terminal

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
  struct stat st{};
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

  bool present = true;  // a client may have the line open; a hang-up says it left
  int lastSpeed = -1;
  bool wasRebooting = false;
  bool cut = false;  // a drop fault took the direct line away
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
      transcript_.event("line speed", std::to_string(speed) + (speedOk ? " (matches)" : " (unit expects " +
                                                                      std::to_string(unitBaud) + ")"));
      lastSpeed = speed;
    }
    session.output().setByteRate((modem ? (speed > 0 ? speed : unitBaud) : unitBaud) / 10);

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
      session.output().clear();  // nobody there, or garbled at the wrong speed
    }
    if (session.closeRequested()) {
      // A drop on a serial line: the modem loses its carrier, a direct cable goes dead
      // until the client opens the line again.
      session.clearCloseRequest();
      session.detach(now, modem ? "carrier lost" : "line cut");
      if (modem) modem->carrierLost(now);
      else cut = true;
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
    if (!present && timeout > 50) timeout = 50;  // look again soon whether a client opened the line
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
    if (fd.revents & POLLHUP) {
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

}  // namespace tarvo::sim
