#pragma once
#include <cstdint>

namespace tarvo::platform {

// Milliseconds of a monotonic clock (not the time of day); only differences
// between two readings mean anything.
int64_t tickMs();

// Sleeps for ms milliseconds; 0 gives up the rest of the time slice.
void sleepMs(int ms);

} // namespace tarvo::platform
