#pragma once
#include <cstdint>

namespace tarvo::platform {

// Milliseconds of a monotonic clock (not the time of day); only differences
// between two readings mean anything.
int64_t tickMs();

// Microseconds of the same monotonic clock, for pauses that must not come
// out short by a fraction of a millisecond.
int64_t tickUs();

// Sleeps for ms milliseconds; 0 gives up the rest of the time slice.
void sleepMs(int ms);

// Sleeps until tickUs() reads at least untilUs; returns at once when it
// already does.
void sleepUntilUs(int64_t untilUs);

} // namespace tarvo::platform
