#include "platform/qt/qt_event_pump.h"

#include <QMetaObject>

namespace tarvo::platform {

QtEventPump::QtEventPump(MainThreadEventQueue& queue, std::function<void(const LinkEvent&)> handler, QObject* parent)
    : QObject(parent), queue_(queue), handler_(std::move(handler)) {
    queue_.setWakeup([this] {
        // Runs on the posting thread; the queued call reaches the main loop.
        QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
    });
    if (queue_.size() > 0) scheduleDrain();
}

QtEventPump::~QtEventPump() { queue_.setWakeup({}); }

void QtEventPump::hold() { ++holds_; }

void QtEventPump::release() {
    if (holds_ > 0 && --holds_ == 0 && queue_.size() > 0) scheduleDrain();
}

void QtEventPump::scheduleDrain() { QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection); }

void QtEventPump::drain() {
    // A handler may itself wait (and so hold); stop taking events then.
    while (holds_ == 0) {
        auto event = queue_.take();
        if (!event) return;
        handler_(*event);
    }
}

} // namespace tarvo::platform
