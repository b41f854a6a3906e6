// The reader's splitting of a byte stream, run without threads.
#include <gtest/gtest.h>

#include <random>

#include "link/reports/info_record.h"
#include "link/link.h"
#include "link/link_events.h"
#include "link/link_timing.h"
#include "link/reports/link_stores.h"
#include "link/transport/memory_transport.h"
#include "link/support/link_fixture.h"
#include "link/support/recording_sink.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The constructor feeds the whole stream through the reader on the calling thread, so a test can
// look at the results straight away. piece sets how finely the stream is cut.
struct Split {
    explicit Split(const std::string& stream, size_t piece = 3) : source(bytesOf(stream), piece) {
        link.setEventSink(&sink);
        EXPECT_TRUE(source.open());
        EXPECT_TRUE(link.readStream(source));
    }
    std::string version() {
        SharedLock::Exclusive hold(link.stores().versionLock);
        return link.stores().version.text(25);
    }
    // Declared before link, so it is destroyed after it and the link's pointer to the sink stays
    // valid.
    test::RecordingSink sink;
    Link link;
    MemoryTransport source;
};

TEST(StreamSplit, RecordsBetweenLinesInAnyPieceSize) {
    // The record bytes 9, 8, 7 land in meters 0 to 2, and the end_session line causes the single
    // LinkLost event.
    const std::string stream = "\r\nWork: Done!\r\n" + test::recordBytes(1, {9, 8, 7}) + "text d line\r\n" +
                               test::recordBytes(4, test::versionPayload("FM7.5")) + "\r\nend_session_ok\r\n\r\n";
    // Small pieces cut through headers, contents and line ends at different places; the outcome
    // must not depend on it.
    for (size_t piece : {1u, 2u, 3u, 5u, 64u}) {
        Split split(stream, piece);
        EXPECT_EQ(split.link.cells().meter(0), 9) << piece;
        EXPECT_EQ(split.link.cells().meter(2), 7) << piece;
        EXPECT_EQ(split.version(), "FM7.5") << piece;
        EXPECT_EQ(split.sink.events(link_event::LinkLost).size(), 1u) << piece;
        EXPECT_TRUE(split.source.written().empty()) << piece;
    }
}

TEST(StreamSplit, DamagedRecordIsAskedForAgainAndTheStreamGoesOn) {
    std::string bad = test::recordBytes(2, Bytes(60, 'A'));
    // Flips one bit near the end and keeps the length, so the record is damaged but the next one
    // still starts where expected.
    bad[bad.size() - 4] ^= 0x01;
    Split split(bad + test::recordBytes(4, test::versionPayload("AM7.5")) + "\r\n");
    // A type 2 record is asked for again with "presetinfo on"; for type 7, in the next test, it is
    // "timeinfo on".
    EXPECT_EQ(split.source.written(), "presetinfo on\r\n\r\n\r\n\r\n");
    EXPECT_EQ(split.version(), "AM7.5");
}

// Three damaged records: three re-requests, by default 10 ms apart at least
// (two pauses); without the pause the same lines, at once.
TEST(StreamSplit, ReRequestsKeepTheSendPacingUnlessItIsTakenAway) {
    std::string bad = test::recordBytes(7, Bytes(4, 'C'));
    bad[bad.size() - 4] ^= 0x01;
    const std::string stream = bad + bad + bad + "\r\n";
    const std::string again = "timeinfo on\r\n\r\n\r\n\r\n";
    for (bool paced : {true, false}) {
        // A new link for each round, so that errorCount starts from zero and the pacing change
        // does not carry over.
        Link link;
        if (!paced) link.setSendPacing(0);
        MemoryTransport source(bytesOf(stream));
        ASSERT_TRUE(source.open());
        const int64_t start = platform::tickUs();
        ASSERT_TRUE(link.readStream(source));
        const int64_t tookUs = platform::tickUs() - start;
        EXPECT_EQ(link.errorCount(), 3) << paced;
        EXPECT_EQ(source.written(), again + again + again) << paced;
        if (paced) {
            // With 10 ms pacing this is 2 * 10 * 1000 = 20000 microseconds. Only a lower bound is
            // checked, so a slow machine cannot fail it.
            EXPECT_GE(tookUs, 2 * link_timing::kSendPacing * 1000) << "two pauses between three sends";
        }
    }
}

TEST(StreamSplit, ALinkWithItsThreadStartedRefuses) {
    Link link;
    ASSERT_EQ(link.startThread(), 0);
    MemoryTransport source(bytesOf("\r\nx\r\n"));
    source.open();
    // readStream does the reader's work on the calling thread, so it must refuse once the link has
    // a thread of its own.
    EXPECT_FALSE(link.readStream(source));
    EXPECT_EQ(link.stopThread(), 0);
}

// Arbitrary bytes, rich in record marks and headers, never read outside a
// buffer (the sanitizer builds check) and always end.
TEST(StreamSplit, ArbitraryStreamsEnd) {
    // A fixed seed repeats the same streams on every run of a build, so a failing round can be run
    // again.
    std::mt19937 random(20021108);
    const uint8_t alphabet[] = {'d', 'e', '\r', '\n', 0, 32, 33, 35, 48, 65, 79, 80, 95, 96, 127, 255, 'A', ' '};
    for (int round = 0; round < 200; ++round) {
        std::string stream = "\r\n";
        // Lengths run from 0 to 1499. About two bytes in three come from the alphabet and the rest
        // can have any value.
        const size_t length = random() % 1500;
        for (size_t i = 0; i < length; ++i)
            stream.push_back(static_cast<char>(random() % 3 ? alphabet[random() % sizeof alphabet] : random() % 256));
        // Every fourth round ends with a properly built record of type 0 to 15 and up to 299
        // bytes, so the reader also meets one straight after noise.
        if (round % 4 == 0) stream += test::recordBytes(static_cast<int>(random() % 16), Bytes(random() % 300, 0x5A));
        Split split(stream, 1 + random() % 8);
        // Reaching this line at all is the main check: the reader has come to the end of the
        // stream.
        EXPECT_FALSE(split.link.isConnected());
    }
}

} // namespace
} // namespace tarvo
