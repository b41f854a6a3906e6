/*
 * Carries signals from the handler to Qt's event loop through one process-wide pipe, so only one
 * SignalWatch may live at a time.
 */
#include "gateway/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace tarvo::gateway {

namespace {

int pipeFds[2] = {-1, -1};

void onSignal(int number) {
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!::write(pipeFds[1], &byte, 1);
}

} // namespace

SignalWatch::SignalWatch(QObject* parent) : QObject(parent) {
    // Non-blocking at both ends: a full pipe cannot hang the handler, and the loop in readSignals
    // ends once the pipe is empty.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatch::readSignals);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, so the handler has an open pipe to write to; if the pipe fails, the earlier
    // actions stay.
    for (int number : {SIGHUP, SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

SignalWatch::~SignalWatch() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int number : {SIGHUP, SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

void SignalWatch::readSignals() {
    unsigned char byte = 0;
    while (::read(pipeFds[0], &byte, 1) == 1) {
        if (byte == SIGHUP)
            emit reloadRequested();
        else
            emit stopRequested();
    }
}

} // namespace tarvo::gateway
