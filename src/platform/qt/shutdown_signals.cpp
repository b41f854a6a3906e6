/*
 * Each signal's number crosses from the handler to the callback as one byte through a process-wide
 * socket pair. Construction opens the pair and its notifier before installing the handlers;
 * destruction restores the previous actions before closing the pair, so a later signal does not
 * write to a closed descriptor.
 */
#include "platform/qt/shutdown_signals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tarvo {
namespace {

constexpr std::array<int, 3> kShutdownSignals = {SIGTERM, SIGINT, SIGHUP};

// The socket pair's ends: the handler writes to kWriteEnd, the notifier reads
// kReadEnd. One set of handlers per process, so these live here.
constexpr int kReadEnd = 0;
constexpr int kWriteEnd = 1;
int signalSockets[2] = {-1, -1};
std::array<struct sigaction, kShutdownSignals.size()> previousActions{};

// Only async-signal-safe calls here: one write, errno kept.
extern "C" void onShutdownSignal(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    // The socket is non-blocking, so a full buffer drops the byte instead of hanging the
    // interrupted thread.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[kWriteEnd], &byte, 1);
    errno = savedErrno;
}

} // namespace

ShutdownSignals::ShutdownSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    if (signalSockets[kReadEnd] >= 0) return; // another object already holds the handlers
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSockets) != 0) {
        signalSockets[kReadEnd] = signalSockets[kWriteEnd] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalSockets[kReadEnd], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readPending(); });
    struct sigaction action {};
    action.sa_handler = onShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kShutdownSignals.size(); ++i) ::sigaction(kShutdownSignals[i], &action, &previousActions[i]);
}

ShutdownSignals::~ShutdownSignals() {
    // Without a notifier this object installed nothing, because another held the handlers or
    // socketpair failed, so the shared state is left alone.
    if (!notifier_) return;
    for (size_t i = 0; i < kShutdownSignals.size(); ++i) ::sigaction(kShutdownSignals[i], &previousActions[i], nullptr);
    notifier_.reset();
    ::close(signalSockets[kReadEnd]);
    ::close(signalSockets[kWriteEnd]);
    signalSockets[kReadEnd] = signalSockets[kWriteEnd] = -1;
}

void ShutdownSignals::readPending() {
    unsigned char byte = 0;
    // Drains all queued bytes, then ends when the non-blocking read returns -1: SIGTERM then
    // SIGINT before the loop runs gives two calls, 15 and 2.
    while (::read(signalSockets[kReadEnd], &byte, 1) == 1)
        if (onSignal_) onSignal_(byte);
}

} // namespace tarvo
