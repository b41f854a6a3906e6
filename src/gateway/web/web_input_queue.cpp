/*
 * Hands queued input to the panel, one input per posted call. A delivery posts the next one before
 * it passes its own input on, and none is made while a hold is left. Holds nest by count, and a
 * flag keeps at most one call posted.
 */
#include "gateway/web/web_input_queue.h"

#include "panel/pane_input.h"

namespace tarvo::gateway {

WebInputQueue::WebInputQueue(PaneInput& input, QObject* parent) : QObject(parent), input_(input) {}

void WebInputQueue::submit(const WebInput& input) {
    queue_.push_back(input);
    if (depth_ == 0) scheduleNext();
}

void WebInputQueue::hold() { ++depth_; }

void WebInputQueue::release() {
    // A count below 0 would fail the test for 0 in submit, and input would stall.
    if (depth_ == 0) return;
    if (--depth_ == 0 && !queue_.empty()) scheduleNext();
}

void WebInputQueue::scheduleNext() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that deliverNext can post the following call.
            scheduled_ = false;
            deliverNext();
        },
        Qt::QueuedConnection);
}

void WebInputQueue::deliverNext() {
    // A hold may have begun after this call was posted.
    if (depth_ > 0 || queue_.empty()) return; // the last release schedules again
    const WebInput next = queue_.front();
    queue_.pop_front();
    // The rest is scheduled first: a loop this input opens takes it from there.
    if (!queue_.empty()) scheduleNext();
    deliver(next);
}

void WebInputQueue::deliver(const WebInput& in) {
    switch (in.type) {
    case WebInputType::Down: input_.leftButtonDown(in.where, in.x, in.y); break;
    case WebInputType::Up: input_.leftButtonUp(in.where, in.x, in.y); break;
    case WebInputType::Move: input_.mouseMove(in.where, in.x, in.y, in.leftHeld); break;
    case WebInputType::Wheel: input_.wheel(in.where, in.amount); break;
    case WebInputType::Key: input_.key(in.where, in.key); break;
    case WebInputType::Char: input_.character(in.where, in.character); break;
    }
}

} // namespace tarvo::gateway
