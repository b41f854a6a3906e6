#include "app/input_hold.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/qt/qt_held_input_mark.h"

namespace tarvo {

InputHold::InputHold(QObject* parent) : QObject(parent) { QCoreApplication::instance()->installEventFilter(this); }

InputHold::~InputHold() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool InputHold::isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Close: return true;
    default: return false;
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (depth_ == 0 || !isUserInput(event->type()) || !watched->isWidgetType()) return false;
    // A modal dialog of its own (a file or message dialog opened from inside
    // a wait) must stay usable; only our windows' input is held.
    auto* widget = static_cast<QWidget*>(watched);
    if (!platform::holdsInputDuringWaits(*widget->window())) return false;
    if (event->type() == QEvent::Close) {
        if (!event->spontaneous()) return false; // the program closing a window of its own
        event->ignore();                         // the user's close: the window stays until the wait is over
    }
    held_.push_back({QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone())});
    return true;
}

void InputHold::hold() { ++depth_; }

void InputHold::release() {
    if (depth_ == 0 || --depth_ > 0) return;
    std::vector<Held> events = std::move(held_);
    held_.clear();
    for (auto& h : events) {
        if (!h.target) continue;
        // A posted close event would only reach the handler: close the window
        // itself, in its turn among the other held events.
        if (h.event->type() == QEvent::Close)
            QMetaObject::invokeMethod(static_cast<QWidget*>(h.target.data()), &QWidget::close, Qt::QueuedConnection);
        else
            QCoreApplication::postEvent(h.target, h.event.release());
    }
}

} // namespace tarvo
