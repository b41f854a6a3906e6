// The pause between two sends, measured where the lines arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "link/link.h"
#include "link/support/stamping_peer.h"

namespace tarvo {
namespace {

using namespace std::chrono_literals;
using test::StampingPeer;

constexpr int kLines = 200;
constexpr auto kLeastGap = 10ms;
constexpr int kArrivalLimitMs = 30000;
constexpr int kWarmUpLines = 500; // 5 s for the kernel to start stamping

// 200 lines back to back, cycling through the three blank-line forms: from
// the last byte of one send (its blank lines included) to the first byte of
// the next, never less than 10 ms, at the receiving end.
TEST(SendPacing, EverySendBeginsTenMillisecondsAfterTheLastByteOfTheOneBefore) {
    StampingPeer peer;
    Link link;
    ASSERT_EQ(link.startThread(), 0);
    ASSERT_EQ(link.connect(peer.target()), 0);
    for (int i = 0; i < kWarmUpLines && !peer.stamping(); ++i) ASSERT_EQ(link.sendLine(BlankLines::None, "warm-up"), 0);
    ASSERT_TRUE(peer.stamping()) << "the kernel gave no receive time stamps";
    constexpr BlankLines kForms[] = {BlankLines::None, BlankLines::AtOnce, BlankLines::Slow};
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(link.sendLine(kForms[i % 3], "line %i", i), 0);
    // Its first byte completes the line end of the last line.
    ASSERT_EQ(link.sendLine(BlankLines::None, "end"), 0);
    ASSERT_TRUE(peer.waitForEnded("line " + std::to_string(kLines - 1), kArrivalLimitMs));

    const std::vector<StampingPeer::Arrival> lines = peer.endedLines();
    // From the line before the first on; everything the link sent was one send per line.
    const auto first =
        std::find_if(lines.begin(), lines.end(), [](const StampingPeer::Arrival& a) { return a.text == "line 0"; });
    ASSERT_NE(first, lines.end());
    ASSERT_NE(first, lines.begin());
    ASSERT_EQ(lines.end() - first, kLines);
    int tooShort = 0;
    auto shortest = std::chrono::nanoseconds::max();
    std::string shortestAt;
    for (auto at = first; at != lines.end(); ++at) {
        EXPECT_EQ(at->text, "line " + std::to_string(at - first));
        ASSERT_TRUE(at->stamped && (at - 1)->stamped) << at->text;
        const auto gap = at->first - (at - 1)->lastOfLineEnd;
        if (gap < kLeastGap) ++tooShort;
        if (gap < shortest) {
            shortest = gap;
            shortestAt = at->text;
        }
    }
    EXPECT_EQ(tooShort, 0) << "shortest gap " << shortest.count() / 1000 << " us, before \"" << shortestAt << "\"";
}

} // namespace
} // namespace tarvo
