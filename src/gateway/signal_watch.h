#pragma once
#include <QObject>

class QSocketNotifier;

namespace tarvo::gateway {

// SIGHUP, SIGTERM and SIGINT as Qt signals on the main thread: the handler
// only writes the signal's number to a pipe, whose read end a socket
// notifier watches.
class SignalWatch final : public QObject {
    Q_OBJECT
public:
    explicit SignalWatch(QObject* parent = nullptr);
    ~SignalWatch() override;
    bool ok() const { return notifier_ != nullptr; }

signals:
    void reloadRequested();
    void stopRequested();

private:
    void readSignals();
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tarvo::gateway
