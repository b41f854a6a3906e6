#pragma once
#include <cstdint>

namespace tarvo {

// What the link thread currently wants from the reader thread.
enum class ReplyPhase : int32_t {
    Idle = 0,        // no handler runs
    Dispatching = 1, // a handler is about to be called
    Working = 2,     // a handler runs and waits for nothing
    AwaitLine = 3,   // the reader stops at every line start (lineReady, then waits for lineDone)
    AwaitRecord = 4, // the reader stops after every good record
    Release = 5,     // the reader goes on and reports that it has (Link::releaseReader)
};

} // namespace tarvo
