#pragma once
#include <QObject>
#include <deque>

#include "gateway/web/web_input.h"

namespace tarvo {
class PaneInput;
}

namespace tarvo::gateway {

// The viewers' input on the unit's thread. While that thread waits for the
// unit (a request, a pause) the panel must not take input: a click could
// take away the page the waiting code still uses. Input is queued and
// handed to the panel's routing in order from the thread's event loop, one
// message per turn of the loop, once no hold is left, so a message box's own
// loop, opened by one input, still receives the next. Nothing is lost.
class WebInputQueue final : public QObject {
    Q_OBJECT
public:
    explicit WebInputQueue(PaneInput& input, QObject* parent = nullptr);

    void submit(const WebInput& input);

    void hold();
    void release();
    bool held() const { return depth_ > 0; }
    size_t pending() const { return queue_.size(); }

    class Hold {
    public:
        explicit Hold(WebInputQueue& queue) : queue_(queue) { queue_.hold(); }
        ~Hold() { queue_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        WebInputQueue& queue_;
    };

private:
    void scheduleNext();
    void deliverNext();
    void deliver(const WebInput& input);

    PaneInput& input_;
    std::deque<WebInput> queue_;
    int depth_ = 0;
    bool scheduled_ = false;
};

} // namespace tarvo::gateway
