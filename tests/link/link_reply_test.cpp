// The hand-over between the reader thread and a waiting handler. The test
// thread plays the handler, as the password change does while the link thread
// is idle.
#include <gtest/gtest.h>

#include <thread>

#include "link/link_events.h"
#include "link/support/link_fixture.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using platform::sleepMs;
using platform::tickMs;
using test::LinkFixture;

class ReplyWait : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        connect();
    }
    // Reads n bytes that follow a match (the reader is stopped).
    std::string readAfterMatch(int n) {
        std::string out;
        if (!link.ring().fill(n, n, tickMs() + 2000)) return "<missing>";
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(link.ring().take()));
        return out;
    }
    // The reader is running freely: it reads the "end_session_ok" line and posts 1036.
    bool readerGoesOn(size_t nthEvent) {
        unit.send("\r\nend_session_ok\r\n");
        return sink.waitFor(link_event::LinkLost, nthEvent, 2000);
    }
};

TEST_F(ReplyWait, ErrorReplyGivesItsResultAndLeavesTheRestInTheRing) {
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\nERROR: Preset busy\r\n");
    EXPECT_EQ(link.awaitReply({{"Work: Done!", 0}, {"ERROR:", result::ErrorReply}}, 2000), result::ErrorReply);
    EXPECT_EQ(link.phase(), ReplyPhase::Working);
    EXPECT_EQ(readAfterMatch(12), " Preset busy");
    const int64_t start = tickMs();
    EXPECT_TRUE(link.releaseReader());
    EXPECT_LT(tickMs() - start, 500);
    EXPECT_TRUE(readerGoesOn(1));
}

TEST_F(ReplyWait, TextSplitAcrossTwoReadsStillMatches) {
    link.setPhase(ReplyPhase::AwaitLine);
    std::thread unitSide([this] {
        unit.send("\r\nWork: ");
        sleepMs(80);
        unit.send("Done! and more\r\n");
    });
    EXPECT_EQ(link.awaitReply({{"Work: Done!", 0}, {"ERROR:", -7}}, 2000), 0);
    unitSide.join();
    EXPECT_EQ(readAfterMatch(9), " and more");
    link.letReaderGo();
    EXPECT_TRUE(readerGoesOn(1));
}

TEST_F(ReplyWait, TextAcrossTheEndOfTheRingStillMatches) {
    // So far the ring took "\r\necho.\r\n" (9 bytes). A filler line puts the
    // expected text over the end of the 1024-byte storage.
    ASSERT_EQ(unit.count("echo"), 1u);
    const std::string filler(1024 - 4 - 9 - 2, 'x');
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send(filler + "\r\nWork: Done!\r\n");
    EXPECT_EQ(link.awaitReply({{"Work: Done!", 0}}, 3000), 0);
    EXPECT_EQ(link.ring().readPosition(), (1020 + 11) % 1024);
    link.letReaderGo();
    EXPECT_TRUE(readerGoesOn(1));
}

TEST_F(ReplyWait, TheTextMustStartTheLine) {
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\n Work: Done!\r\nWork: Done\r\n");
    EXPECT_EQ(link.awaitReply({{"Work: Done!", 0}}, 150), result::Timeout);
    EXPECT_EQ(link.awaitReply({}, 150), result::InvalidArgument);
    EXPECT_TRUE(readerGoesOn(1));
}

TEST_F(ReplyWait, AReplyJustAfterTheTimeOutDoesNotLeaveTheReaderStopped) {
    // The reply lands around the end of the wait: before it (a match), or just
    // after it. Either way the reader must go on reading by itself.
    for (int i = 0; i < 12; ++i) {
        link.setPhase(ReplyPhase::AwaitLine);
        std::thread unitSide([this, i] {
            sleepMs(34 + i);
            unit.send("\r\nlate\r\nend_session_ok\r\n");
        });
        const int32_t rc = link.awaitReply({{"late", 0}}, 40);
        if (rc == 0)
            link.letReaderGo();
        else
            EXPECT_EQ(rc, result::Timeout);
        unitSide.join();
        ASSERT_TRUE(sink.waitFor(link_event::LinkLost, static_cast<size_t>(i + 1), 2000)) << "round " << i;
    }
}

TEST_F(ReplyWait, ReleasingAReaderThatIsNotStoppedIsBoundedAndLeavesNothingSet) {
    // The reader has left the handshake's stop and reads freely.
    ASSERT_TRUE(readerGoesOn(1));
    link.setPhase(ReplyPhase::Working);
    const int64_t start = tickMs();
    EXPECT_FALSE(link.releaseReader());
    const int64_t took = tickMs() - start;
    EXPECT_GE(took, 900);
    EXPECT_LT(took, 2500);
    // No left-over lineDone: the reader stops at the next line start.
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\nfirst\r\nsecond\r\n");
    EXPECT_EQ(link.awaitReply({{"first", 1}, {"second", 2}}, 2000), 1);
    link.letReaderGo();
}

TEST_F(ReplyWait, AStalledLineEndsTheWaitAtItsDeadline) {
    // The unit stops in the middle of the expected text.
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\nWork: Do");
    const int64_t start = tickMs();
    EXPECT_EQ(link.awaitReply({{"Work: Done!", 0}}, 300), result::Timeout);
    EXPECT_LT(tickMs() - start, 1000);
    unit.send("ne!\r\n");
    EXPECT_TRUE(readerGoesOn(1));
}

TEST_F(ReplyWait, EndSessionFromTheUnitIsReported) {
    unit.send("\r\nend_session_ok now\r\nend_session\r\n");
    ASSERT_TRUE(sink.waitFor(link_event::LinkLost, 1, 2000));
    sleepMs(50);
    const auto events = sink.events(link_event::LinkLost);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, 0);
    EXPECT_EQ(events[0].second, -1);
}

} // namespace
} // namespace tarvo
