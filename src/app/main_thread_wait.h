#pragma once
#include <functional>

namespace tarvo {

namespace platform {
class QtEventPump;
}
class InputHold;

// The main thread's ways of letting the windows live while it waits:
// painting and timers run, user input and link events are held until the
// outermost wait ends.
class MainThreadWait {
public:
    MainThreadWait(platform::QtEventPump& pump, InputHold& input);

    // Runs the event loop until done() is true. sliceMs bounds each
    // sleep between checks (done() may change on another thread).
    void until(const std::function<bool()>& done, int sliceMs = 2);

    // Waits ms milliseconds the same way: painting and timers go on.
    void pause(int ms);

    // Handles what is already queued (painting, timers) and returns.
    void pumpPending();

    bool inside() const { return depth_ > 0; }

private:
    class Scope;
    platform::QtEventPump& pump_;
    InputHold& input_;
    int depth_ = 0;
};

} // namespace tarvo
