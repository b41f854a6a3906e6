/*
 * Keeps one QTimer per id, made by the first setTimer and owned by this object; killTimer just
 * stops it, so its connection is still there for the next start.
 */
#include "platform/qt/qt_timer_host.h"

namespace tarvo::platform {

QtTimerHost::QtTimerHost(std::function<void(int)> onTimer, QObject* parent)
    : QObject(parent), onTimer_(std::move(onTimer)) {}

void QtTimerHost::setTimer(int id, int periodMs) {
    QTimer*& timer = timers_[id];
    if (!timer) {
        timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, id] { onTimer_(id); });
    }
    // Starting a running timer begins its period anew.
    timer->start(periodMs);
}

void QtTimerHost::killTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
}

bool QtTimerHost::isTimerActive(int id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}

} // namespace tarvo::platform
