#pragma once
#include <QObject>
#include <functional>

#include "platform/main_thread_event_queue.h"

namespace tarvo::platform {

// Hands queued link events to the main thread's handler, in order, from the
// main loop only. While the main thread waits for the link or runs a nested
// loop (a message box, a modal dialog) it holds the pump; the events stay
// queued and are handled once the last hold ends.
class QtEventPump final : public QObject {
    Q_OBJECT
public:
    QtEventPump(MainThreadEventQueue& queue, std::function<void(const LinkEvent&)> handler, QObject* parent = nullptr);
    ~QtEventPump() override;

    void hold();
    void release();
    bool held() const { return holds_ > 0; }

    // Holds the pump for a scope.
    class Hold {
    public:
        explicit Hold(QtEventPump& pump) : pump_(pump) { pump_.hold(); }
        ~Hold() { pump_.release(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        QtEventPump& pump_;
    };

public slots:
    void drain();

private:
    void scheduleDrain();

    MainThreadEventQueue& queue_;
    std::function<void(const LinkEvent&)> handler_;
    int holds_ = 0;
};

} // namespace tarvo::platform
