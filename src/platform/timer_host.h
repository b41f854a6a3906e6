#pragma once

namespace tarvo::platform {

// Timers by id on a window: setTimer starts or restarts timer id with the
// given period; it fires until killTimer. Every firing reaches the owner's
// timer handler on the main thread with the id.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual void setTimer(int id, int periodMs) = 0;
    virtual void killTimer(int id) = 0;
    virtual bool isTimerActive(int id) const = 0;
};

} // namespace tarvo::platform
