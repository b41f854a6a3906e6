// What the reader thread makes of the unit's byte stream: records among text
// lines, damaged records, a unit that goes away.
#include <gtest/gtest.h>

#include "link/link_events.h"
#include "link/reports/link_stores.h"
#include "link/support/link_fixture.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using test::LinkFixture;
using test::recordBytes;
using test::versionPayload;

// Each test starts with a connected link whose reader thread is already reading, so bytes sent by
// the scripted unit are handled concurrently with the test body.
class Reader : public LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        connect();
    }
    std::string versionText() {
        // The store is filled from the reader's side while the test looks at it, so the text is
        // copied out under the store's own lock.
        SharedLock::Exclusive hold(link.stores().versionLock);
        return link.stores().version.text(25);
    }
    // Everything sent before this has been read once the event comes.
    void sync(size_t nth) {
        // Bytes are read in order, so the event for this line proves that all earlier bytes were
        // consumed. Each call adds one event and nth counts from the start of the test: the first
        // call passes 1, the next 2.
        unit.send("\r\nend_session_ok\r\n");
        ASSERT_TRUE(sink.waitFor(link_event::LinkLost, nth, 2000));
    }
};

TEST_F(Reader, AGoodRecordReachesTheDecoderAndStopsAWaitingHandler) {
    // The phase is set before the bytes go out; otherwise the reader could meet the record while
    // no handler is announced.
    link.setPhase(ReplyPhase::AwaitRecord);
    unit.send(recordBytes(4, versionPayload("FM7.5 2.31")));
    ASSERT_EQ(link.awaitRecord(2000), 0);
    EXPECT_EQ(versionText(), "FM7.5 2.31");
    EXPECT_EQ(link.errorCount(), 0);
    link.setPhase(ReplyPhase::Working);
    link.letReaderGo();
}

TEST_F(Reader, LineEndsInsideThePayloadAreSkipped) {
    std::string bytes = recordBytes(4, versionPayload("AM7.5"));
    bytes.insert(10, "\r\n");
    // The second position counts in the already lengthened string: 25 here is offset 23 of the
    // original record.
    bytes.insert(25, "\n\r\n");
    link.setPhase(ReplyPhase::AwaitRecord);
    unit.send(bytes);
    ASSERT_EQ(link.awaitRecord(2000), 0);
    EXPECT_EQ(versionText(), "AM7.5");
    link.setPhase(ReplyPhase::Working);
    link.letReaderGo();
}

TEST_F(Reader, ATextLineStartingWithDIsNotARecord) {
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\ndelete 5\r\n");
    EXPECT_EQ(link.awaitReply({{"delete 5", 0}}, 2000), 0);
    link.letReaderGo();
    // A "d" with a header byte out of range (80) is text as well.
    link.setPhase(ReplyPhase::AwaitLine);
    unit.send("\r\ndP123\r\n");
    EXPECT_EQ(link.awaitReply({{"dP123", 0}}, 2000), 0);
    link.letReaderGo();
}

TEST_F(Reader, DamagedRecordsAreDroppedAndAskedForAgain) {
    struct Case {
        int type;
        const char* again; // empty: not asked again
    };
    const Case cases[] = {{2, "presetinfo on"}, {4, "versioninfo on"}, {6, "partinfo on"},
                          {7, "timeinfo on"},   {9, "triggerinfo on"}, {3, ""}};
    size_t synced = 0;
    for (const auto& c : cases) {
        std::string bytes = recordBytes(c.type, versionPayload("XX9.9"));
        // Flipping the lowest bit is certain to change the character, so the checksum cannot match
        // by chance.
        bytes[bytes.size() - 3] ^= 0x01; // the checksum's second character
        unit.send(bytes);
        sync(++synced);
        // An empty string ends at its first character, so type 3 skips the wait for a new request.
        if (*c.again) {
            EXPECT_TRUE(unit.waitFor(c.again, 1, 2000)) << c.type;
        }
    }
    EXPECT_EQ(versionText(), "") << "a damaged version report never reaches the store";
    // A bad payload character, and a missing trailer mark.
    std::string badChar = recordBytes(7, {1, 2, 3, 4, 5, 6, 7, 8});
    badChar[6] = 'x';
    unit.send(badChar);
    std::string badMark = recordBytes(4, versionPayload("FM7.5"));
    badMark[badMark.size() - 5] = 'f';
    unit.send(badMark);
    sync(++synced);
    // The table above already caused one request for each of these two, so the second one belongs
    // to the records just sent.
    EXPECT_TRUE(unit.waitFor("timeinfo on", 2, 2000));
    EXPECT_TRUE(unit.waitFor("versioninfo on", 2, 2000));
    EXPECT_EQ(versionText(), "");
    // Six damaged records from the table and the two sent after it make 8.
    EXPECT_EQ(link.errorCount(), 8) << "every damaged record is counted";
}

TEST_F(Reader, MeterRecordsHaveNoTrailer) {
    link.setPhase(ReplyPhase::AwaitRecord);
    // Nothing follows the three payload bytes, and the wait still ends. Payload byte i lands in
    // meter i.
    unit.send(recordBytes(1, {10, 20, 30}));
    ASSERT_EQ(link.awaitRecord(2000), 0);
    EXPECT_EQ(link.cells().meter(0), 10);
    EXPECT_EQ(link.cells().meter(2), 30);
    link.setPhase(ReplyPhase::Working);
    link.letReaderGo();
}

TEST_F(Reader, AClosedPeerIsReportedAboutEverySevenTenthsOfASecond) {
    const int64_t closed = platform::tickMs();
    unit.closePeer();
    ASSERT_TRUE(sink.waitFor(link_event::LinkLost, 2, 4000));
    const auto events = sink.events(link_event::LinkLost);
    EXPECT_EQ(events[0].second, -1);
    EXPECT_GE(events[0].atMs - closed, 500);
    // The receive ring gives up after pauses of 100, 200 and 400 ms, about 700 ms in all; the
    // limits leave room for scheduling.
    EXPECT_LE(events[0].atMs - closed, 1300);
    EXPECT_GE(events[1].atMs - events[0].atMs, 500);
    EXPECT_LE(events[1].atMs - events[0].atMs, 1300);
    EXPECT_TRUE(link.isConnected()) << "the main thread decides to disconnect";
    EXPECT_EQ(link.disconnect(), 0);
    // No further report once disconnected.
    const size_t after = sink.events(link_event::LinkLost).size();
    // 900 ms is longer than one 700 ms round, so a reader still reporting would be noticed.
    platform::sleepMs(900);
    EXPECT_EQ(sink.events(link_event::LinkLost).size(), after);
}

} // namespace
} // namespace tarvo
