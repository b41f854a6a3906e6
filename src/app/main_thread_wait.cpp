/*
 * Keeps the event loop turning during a wait, with a Scope object holding link events and user
 * input for exactly as long as the wait lasts.
 */
#include "app/main_thread_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include "app/input_hold.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/tick_clock.h"

namespace tarvo {

class MainThreadWait::Scope {
public:
    explicit Scope(MainThreadWait& w) : w_(w) {
        ++w_.depth_;
        w_.pump_.hold();
        w_.input_.hold();
    }
    // Releases in the reverse order of the constructor, also when done() throws. Nested waits each
    // add a hold, so only the outermost one lets input through.
    ~Scope() {
        w_.input_.release();
        w_.pump_.release();
        --w_.depth_;
    }

private:
    MainThreadWait& w_;
};

MainThreadWait::MainThreadWait(platform::QtEventPump& pump, InputHold& input) : pump_(pump), input_(input) {}

void MainThreadWait::until(const std::function<bool()>& done, int sliceMs) {
    Scope scope(*this);
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Checked again because the events just handled may have finished the wait, which saves a
        // sleep.
        if (done()) break;
        QThread::msleep(static_cast<unsigned long>(sliceMs));
    }
}

void MainThreadWait::pause(int ms) {
    const int64_t end = platform::tickMs() + ms;
    until([end] { return platform::tickMs() >= end; }, 10);
}

void MainThreadWait::pumpPending() {
    Scope scope(*this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace tarvo
