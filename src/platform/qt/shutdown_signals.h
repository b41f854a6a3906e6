#pragma once
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tarvo {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, a shutdown, the
// service manager, Ctrl+C, a closed terminal) into a call on the main
// thread. The handler only writes the signal's number to a socket pair; a
// notifier on the main thread's event loop reads it and calls onSignal,
// where the program may do anything it does after closing its window.
// The previous dispositions come back when the object goes.
class ShutdownSignals {
public:
    explicit ShutdownSignals(std::function<void(int signal)> onSignal);
    ~ShutdownSignals();
    ShutdownSignals(const ShutdownSignals&) = delete;
    ShutdownSignals& operator=(const ShutdownSignals&) = delete;

private:
    void readPending();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace tarvo
