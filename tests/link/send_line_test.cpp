// Sending command lines to a scripted unit.
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include "link/support/link_fixture.h"
#include "platform/tick_clock.h"

namespace tarvo {
namespace {

using platform::tickMs;

// Works on a connected link and looks only at bytes that arrive after the connection's own echo.
class SendLine : public test::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        connect();
        // Without this wait the echo could arrive after the length is noted and be counted among
        // the test's bytes.
        ASSERT_TRUE(unit.waitFor("echo"));
        before = unit.received().size();
    }
    // What arrived since the test began, once it has n bytes (or 2 s passed).
    std::string arrived(size_t n) {
        // On a time-out the bytes so far are returned, so the failed comparison shows what came.
        // Bytes beyond n are returned too.
        const int64_t end = tickMs() + 2000;
        while (unit.received().size() < before + n && tickMs() < end) platform::sleepMs(2);
        return unit.received().substr(before);
    }
    size_t before = 0;
};

TEST_F(SendLine, LineEndsAndBlankLines) {
    EXPECT_EQ(link.sendLine(BlankLines::None, "para %i %i", 12, 1), 0);
    // A line end written in the format itself is allowed and gives two lines; the three blank
    // lines follow only the last one.
    EXPECT_EQ(link.sendLine(BlankLines::AtOnce, "preset %i\r\necho", 3), 0);
    const int64_t start = tickMs();
    EXPECT_EQ(link.sendLine(BlankLines::Slow, "saveas \"%s\"", "Drive"), 0);
    EXPECT_GE(tickMs() - start, 30) << "three pauses of 10 ms";
    const std::string want = "para 12 1\r\npreset 3\r\necho\r\n\r\n\r\n\r\nsaveas \"Drive\"\r\n\r\n\r\n\r\n";
    EXPECT_EQ(arrived(want.size()), want);
}

TEST_F(SendLine, SendsArePacedTenMillisecondsApart) {
    const int64_t start = tickMs();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(link.sendLine(BlankLines::None, "x%i", i), 0);
    // Five sends have four pauses between them, so at least 40 ms pass.
    EXPECT_GE(tickMs() - start, 40);
}

TEST_F(SendLine, UnsafeTextsAndOverlongLinesAreRefusedAndNothingIsSent) {
    // A quote inside the argument would end the quoted name early, and a line end, as in the next
    // call, would begin a second command.
    EXPECT_EQ(link.sendLine(BlankLines::AtOnce, "rename %i \"%s\"", 4, "a\"b"), result::InvalidArgument);
    EXPECT_EQ(link.sendLine(BlankLines::AtOnce, "trigger %i %i %s", 1, 1, "x\r\nsyssave"), result::InvalidArgument);
    EXPECT_EQ(link.sendLine(BlankLines::AtOnce, "trigger %i %i %s", 1, 1, std::string(1100, 'a')),
              result::InvalidArgument);
    EXPECT_EQ(link.sendLine(BlankLines::None, "end"), 0);
    // Since everything after the starting point is returned, any byte of a refused line would show
    // up ahead of this one.
    EXPECT_EQ(arrived(5), "end\r\n");
}

TEST_F(SendLine, LinesFromSeveralThreadsStayWhole) {
    std::vector<std::thread> senders;
    for (int t = 0; t < 3; ++t)
        senders.emplace_back([this, t] {
            for (int i = 0; i < 15; ++i) link.sendLine(BlankLines::AtOnce, "thread %i line %i with some text", t, i);
        });
    for (auto& s : senders) s.join();
    // All were sent; wait until all have been received (echo and 45 lines).
    const int64_t end = tickMs() + 3000;
    while (unit.lines().size() < 46 && tickMs() < end) platform::sleepMs(2);
    size_t whole = 0;
    for (const auto& line : unit.lines()) {
        if (line == "echo") continue;
        int t = -1, i = -1;
        // Both numbers must be found behind the fixed words; the end of each line is checked by
        // the block count below.
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d with some text", &t, &i), 2) << line;
        ++whole;
    }
    EXPECT_EQ(whole, 45u);
    // Each line is followed by its own blank lines before the next begins.
    auto blocks = [this] {
        // The pattern is a line's last word, its line end and three blank lines. A line from
        // another thread in between would break it and lower the count.
        const std::string bytes = unit.received().substr(before);
        size_t n = 0;
        for (size_t at = bytes.find("text\r\n\r\n\r\n\r\n"); at != std::string::npos;
             at = bytes.find("text\r\n\r\n\r\n\r\n", at + 1))
            ++n;
        return n;
    };
    // The last line can be listed before its blank lines have arrived, hence a second wait.
    const int64_t last = tickMs() + 2000;
    while (blocks() < 45 && tickMs() < last) platform::sleepMs(2);
    EXPECT_EQ(blocks(), 45u);
}

TEST_F(SendLine, NothingIsSentWhileNotConnected) {
    ASSERT_EQ(link.disconnect(), 0);
    // The thread still runs, but without a connection the line is refused.
    EXPECT_EQ(link.sendLine(BlankLines::AtOnce, "echo"), result::Refused);
}

} // namespace
} // namespace tarvo
