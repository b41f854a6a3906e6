#pragma once
#include <cstdint>

namespace tarvo::platform {

// Link events (connected, meters, values, presets, clock, dayparts, link lost,
// triggers) travel from the link's threads to the main thread through this.
// post() is called from any thread and never blocks for long; the receiver
// hands each event to the main thread's handler in posting order.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void post(int32_t id, int64_t first, int64_t second) = 0;
};

} // namespace tarvo::platform
