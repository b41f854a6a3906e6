/*
 * Checks that MeterSpans turns stretches added in any order into a sorted, merged list cut to a
 * limit. Stretches are half open: 5 to 5 is empty, and 10 to 20 touches 20 to 25.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "widgets/meter_spans.h"

namespace tarvo {
namespace {

using Stretches = std::vector<std::pair<int, int>>;

// Keeps the index order, so comparing the result also checks the sorting.
Stretches stretchesOf(const MeterSpans& spans) {
    Stretches out;
    for (int i = 0; i < spans.count(); ++i) out.emplace_back(spans[i].from, spans[i].to);
    return out;
}

struct Case {
    std::string name;
    Stretches added; // each as given to add (either order)
    std::pair<int, int> limit;
    Stretches expected;
};

TEST(MeterSpans, StretchesAreOrderedMergedAndLimited) {
    const Case cases[] = {
        {"empty ones are dropped", {{5, 5}}, {0, 100}, {}},
        {"either order", {{20, 10}}, {0, 100}, {{10, 20}}},
        {"apart ones stay apart, sorted", {{40, 44}, {10, 12}, {20, 26}}, {0, 100}, {{10, 12}, {20, 26}, {40, 44}}},
        {"overlapping ones merge", {{10, 20}, {15, 30}}, {0, 100}, {{10, 30}}},
        {"touching ones merge", {{10, 20}, {20, 25}}, {0, 100}, {{10, 25}}},
        {"one bridging two", {{10, 12}, {20, 22}, {11, 21}}, {0, 100}, {{10, 22}}},
        {"limited at both ends", {{-3, 3}, {97, 103}}, {0, 100}, {{0, 3}, {97, 100}}},
        {"outside the limit", {{-9, -3}, {50, 60}}, {0, 40}, {}},
        {"a fifth add covers them all", {{0, 1}, {10, 11}, {20, 21}, {30, 31}, {40, 41}}, {0, 100}, {{0, 41}}},
    };
    for (const Case& c : cases) {
        MeterSpans spans;
        // Adding comes first and limiting last, on a new MeterSpans for each case. Four separate
        // stretches are kept; a fifth collapses them into one from the lowest start to the highest
        // end, here 0 to 41.
        for (auto [a, b] : c.added) spans.add(a, b);
        spans.limitTo(c.limit.first, c.limit.second);
        EXPECT_EQ(stretchesOf(spans), c.expected) << c.name;
    }
}

} // namespace
} // namespace tarvo
