// The soak's verdict: what counts as growth and what as noise.
#include <gtest/gtest.h>

#include "soak/growth_rule.h"

namespace tarvo::soak {
namespace {

// The braces in the table fill a ProcessUsage in the order threads, descriptors, resident kB.
struct GrowthCase {
    const char* name;
    ProcessUsage earlier;
    ProcessUsage later;
    bool grew;
    const char* mentions; // a part of the verdict's text
};

constexpr long kSmallKb = 4000;       // 2 % of it is below the 1024 kB floor
constexpr long kLargeKb = 100 * 1024; // 2 % of it is 2048 kB

// Threads and descriptors have no tolerance: one more is growth, and fewer is not. Memory may rise
// by less than the larger of 1024 kB and 2 % of the earlier figure. For 4000 kB, 2 % is only 80,
// so the floor decides: 1023 more is noise and 1024 more is growth. For 102400 kB the limit is
// 2048, and reaching it already counts.
TEST(GrowthRule, TellsGrowthFromNoise) {
    const GrowthCase cases[] = {
        {"the same", {3, 7, kSmallKb}, {3, 7, kSmallKb}, false, "no growth"},
        {"one more thread", {3, 7, kSmallKb}, {4, 7, kSmallKb}, true, "threads 3 -> 4"},
        {"one more descriptor", {3, 7, kSmallKb}, {3, 8, kSmallKb}, true, "fds 7 -> 8"},
        {"both", {3, 7, kSmallKb}, {5, 9, kSmallKb}, true, "threads 3 -> 5; fds 7 -> 9"},
        {"fewer threads and descriptors", {3, 7, kSmallKb}, {2, 6, kSmallKb}, false, "no growth"},
        {"memory just under the floor", {2, 6, kSmallKb}, {2, 6, kSmallKb + 1023}, false, "no growth"},
        {"memory at the floor", {2, 6, kSmallKb}, {2, 6, kSmallKb + 1024}, true, "rss_kb"},
        {"large: memory under 2 %", {2, 6, kLargeKb}, {2, 6, kLargeKb + 2047}, false, "no growth"},
        {"large: memory at 2 %", {2, 6, kLargeKb}, {2, 6, kLargeKb + 2048}, true, "allowed growth 2048"},
        {"memory shrank", {2, 6, kLargeKb}, {2, 6, kSmallKb}, false, "no growth"},
    };
    for (const GrowthCase& c : cases) {
        const GrowthVerdict verdict = judgeGrowth(c.earlier, c.later);
        EXPECT_EQ(verdict.grew, c.grew) << c.name;
        EXPECT_NE(verdict.text.find(c.mentions), std::string::npos) << c.name << ": " << verdict.text;
    }
}

// The first pair rises by 98400 kB, far over any allowance above, and still does not count as
// growth. One more descriptor or thread does.
TEST(GrowthRule, HeldCountsLeaveMemoryOut) {
    EXPECT_FALSE(judgeHeldCounts({2, 6, kSmallKb}, {2, 6, kLargeKb}).grew);
    EXPECT_TRUE(judgeHeldCounts({2, 6, kSmallKb}, {2, 7, kSmallKb}).grew);
    EXPECT_TRUE(judgeHeldCounts({2, 6, kSmallKb}, {3, 6, kSmallKb}).grew);
}

} // namespace
} // namespace tarvo::soak
