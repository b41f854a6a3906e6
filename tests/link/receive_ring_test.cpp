/*
 * Exercises the ring buffer between a transport and its reader, using a real socket pair so that
 * partial reads, waiting and a closed peer behave as in use. The test writes at one end, fill
 * moves bytes from the other end into the ring, and take, peek and skip work on what is buffered.
 * A fill ends with enough bytes, at its deadline, on disconnection or after repeated failed reads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "link/receive_ring.h"
#include "link/support/fd_transport.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

// A ring reading from one end of a socket pair; the test writes the other end.
struct RingOverSocket : ::testing::Test {
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        transport = std::make_unique<test::FdTransport>(Transport::Tcp, fds[0]);
        ASSERT_TRUE(transport->open());
        peer = fds[1];
        ring.attach(transport.get(), [this] { return connected.load(); });
    }
    // A test that closes the peer itself sets it to -1, so the descriptor is not closed twice.
    void TearDown() override {
        if (peer >= 0) ::close(peer);
    }
    void send(const std::string& bytes) { ASSERT_EQ(::write(peer, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
    std::string takeAll() {
        std::string out;
        while (!ring.empty()) out.push_back(static_cast<char>(ring.take()));
        return out;
    }

    std::unique_ptr<test::FdTransport> transport;
    int peer = -1;
    std::atomic<bool> connected{true};
    // Declared after the transport and the flag it refers to, so it is destroyed before them.
    ReceiveRing ring;
};

TEST_F(RingOverSocket, ReadsAheadNoFurtherThanAsked) {
    send("abcdefghij");
    // The first number is what fill waits for, the second the most it may buffer: one byte is
    // enough here, and three is the limit although ten are waiting.
    ASSERT_TRUE(ring.fill(1, 3));
    EXPECT_GE(ring.buffered(), 1);
    EXPECT_LE(ring.buffered(), 3);
    ASSERT_TRUE(ring.fill(10, 10));
    EXPECT_EQ(ring.buffered(), 10);
    EXPECT_EQ(ring.peek(2), 'c');
    EXPECT_EQ(takeAll(), "abcdefghij");
    EXPECT_EQ(ring.take(), 0); // empty: nothing taken
    // The first four bytes stay available after they were taken.
    EXPECT_EQ(ring.firstBytes(), "abcd");
}

TEST_F(RingOverSocket, WrapsAtTheEndOfItsStorage) {
    // Starting at 1020, ten bytes fill 1020 to 1023 and then 0 to 5, which puts the write position
    // at 6. Skipping five leads from 1020 to 1025, which wraps to 1.
    ring.resetAt(ReceiveRing::kSize - 4);
    send("0123456789");
    ASSERT_TRUE(ring.fill(10, 10));
    EXPECT_EQ(ring.writePosition(), 6);
    EXPECT_EQ(ring.runEnd(ring.readPosition()), ReceiveRing::kSize); // first run ends at the storage's end
    EXPECT_EQ(ring.runEnd(2), 6);                                    // the wrapped part ends at the write position
    EXPECT_EQ(ring.runEnd(8), 0);                                    // not in the buffered bytes
    ring.skip(5);
    EXPECT_EQ(ring.readPosition(), 1);
    EXPECT_EQ(takeAll(), "56789");
}

TEST_F(RingOverSocket, SkipNeverPassesTheWritePosition) {
    send("abc");
    ASSERT_TRUE(ring.fill(3, 3));
    ring.skip(5000);
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(ring.readPosition(), ring.writePosition());
}

TEST_F(RingOverSocket, HoldsAtMost1023UnreadBytes) {
    // Equal read and write positions mean empty, so one of the 1024 places must stay free and a
    // request for all of them fails at once.
    EXPECT_FALSE(ring.fill(ReceiveRing::kSize, ReceiveRing::kSize));
    send(std::string(1500, 'z'));
    // The upper limit of 1124 is cut to 1023; the other 477 bytes stay outside the ring.
    ASSERT_TRUE(ring.fill(ReceiveRing::kSize - 1, ReceiveRing::kSize + 100));
    EXPECT_EQ(ring.buffered(), ReceiveRing::kSize - 1);
}

TEST_F(RingOverSocket, GivesUpAtTheDeadlineOrWhenDisconnected) {
    const int64_t start = platform::tickMs();
    EXPECT_FALSE(ring.fill(1, 1, start + 50));
    const int64_t took = platform::tickMs() - start;
    EXPECT_GE(took, 49);
    EXPECT_LT(took, 1000);
    connected = false;
    send("x");
    // The waiting byte does not help: a disconnected link ends the fill.
    EXPECT_FALSE(ring.fill(1, 1));
}

TEST_F(RingOverSocket, FourFailedReadsInAboutSevenTenthsOfASecond) {
    ::close(peer);
    peer = -1;
    const int64_t start = platform::tickMs();
    EXPECT_FALSE(ring.fill(1, 1));
    const int64_t took = platform::tickMs() - start;
    EXPECT_GE(took, 650); // pauses of 100, 200 and 400 ms
    EXPECT_LT(took, 1500);
}

TEST_F(RingOverSocket, APauseEndsAsSoonAsTheLinkIsDisconnected) {
    ::close(peer);
    peer = -1;
    std::thread disconnect([this] {
        platform::sleepMs(50);
        connected = false;
    });
    const int64_t start = platform::tickMs();
    EXPECT_FALSE(ring.fill(1, 1));
    // The flag drops during the first pause of 100 ms. Sitting out the second one of 200 ms as
    // well would reach 300.
    EXPECT_LT(platform::tickMs() - start, 300);
    disconnect.join();
}

} // namespace
} // namespace tarvo
