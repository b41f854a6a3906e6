#pragma once
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "platform/timer_host.h"

namespace tarvo::platform {

// Timers by id, each a QTimer on the main thread; every expiry calls the
// handler with the id.
class QtTimerHost final : public QObject, public TimerHost {
    Q_OBJECT
public:
    explicit QtTimerHost(std::function<void(int)> onTimer, QObject* parent = nullptr);
    void setTimer(int id, int periodMs) override;
    void killTimer(int id) override;
    bool isTimerActive(int id) const override;

private:
    std::function<void(int)> onTimer_;
    std::map<int, QTimer*> timers_;
};

} // namespace tarvo::platform
