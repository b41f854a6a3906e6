// The monotonic clock's microsecond sleep.
#include <gtest/gtest.h>

#include "platform/tick_clock.h"

namespace tarvo::platform {
namespace {

// Targets a fraction of a millisecond apart: none is woken before its time.
TEST(TickClock, SleepUntilNeverWakesBeforeTheMicrosecondAskedFor) {
    for (int i = 0; i < 40; ++i) {
        const int64_t until = tickUs() + 1000 + i * 37;
        sleepUntilUs(until);
        EXPECT_GE(tickUs(), until) << "round " << i;
    }
}

} // namespace
} // namespace tarvo::platform
