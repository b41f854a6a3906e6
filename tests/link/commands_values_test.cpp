// Parameter values against a scripted unit: "para"/"syspara"/"dpara" and the fetch.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "link/support/command_fixture.h"
#include "platform/tick_clock.h"
#include "support/fake_link_clock.h"

namespace tarvo {
namespace {

using test::CommandTest;
using test::CommandUnit;
using test::RecordingSink;

// One value triple of a value report for (table, index, value).
std::vector<uint8_t> valueTriple(int table, int index, int value) {
    return {static_cast<uint8_t>(table | ((index >> 8) << 4) | ((value >> 8) << 2)), static_cast<uint8_t>(index & 0xFF),
            static_cast<uint8_t>(value & 0xFF)};
}

std::vector<uint8_t> valueReport(std::initializer_list<std::vector<uint8_t>> triples) {
    std::vector<uint8_t> payload = {0, 0};
    for (const auto& t : triples) payload.insert(payload.end(), t.begin(), t.end());
    return payload;
}

class ValueCommandTest : public CommandTest {};

TEST_F(ValueCommandTest, SetValueStoresTheValueAndSendsItPlusOne) {
    struct Case {
        int table, index, value;
        const char* line;
    };
    const Case cases[] = {
        {0, 12, 0, "para 12 1"},
        {0, 2039, 32767, "para 2039 32768"},
        {1, 59, 7, "syspara 59 8"},
        {2, 0, 1023, "dpara 0 1024"},
    };
    for (const auto& c : cases) {
        markNow();
        EXPECT_EQ(link.setValue(c.table, c.index, c.value), 0);
        EXPECT_EQ(link.getValue(c.table, c.index), c.value); // known now: read back without a fetch
        auto lines = sent(1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST_F(ValueCommandTest, OutOfRangeCellsAndValuesAreRefusedUnsent) {
    struct Case {
        int table, index, value;
    };
    const Case badValues[] = {{0, 12, 32768}, {0, 12, -1}, {0, 12, 65535}};
    for (const auto& c : badValues) {
        EXPECT_EQ(link.setValue(c.table, c.index, c.value), -6) << c.value;
        EXPECT_EQ(link.cells().value(0, 12), 65535); // unchanged
    }
    const Case badCells[] = {{0, -1, 5}, {0, 2040, 5}, {1, 60, 5}, {2, 16, 5}, {3, 0, 5}, {-1, 0, 5}};
    for (const auto& c : badCells) {
        EXPECT_EQ(link.setValue(c.table, c.index, c.value), -6) << c.table << " " << c.index;
        EXPECT_EQ(link.getValue(c.table, c.index), -6) << c.table << " " << c.index;
    }
    // Nothing went out for any of them: the next line is the one set now.
    EXPECT_EQ(link.setValue(2, 3, 4), 0);
    auto lines = sent(1);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], "dpara 3 5");
}

TEST_F(ValueCommandTest, GetValueAsksEvery400msUntilTheReportComes) {
    std::atomic<int> asked{0};
    unit.setScript([&](CommandUnit& u, const std::string& line) {
        if (line != "parainfo on 0 12") return false;
        int n = ++asked;
        if (n == 2) // another cell first: the fetch goes on waiting
            u.sendRecord(3, valueReport({valueTriple(0, 13, 5)}));
        if (n == 3) u.sendRecord(3, valueReport({valueTriple(0, 12, 700)}));
        return true;
    });
    const int64_t start = platform::tickMs();
    EXPECT_EQ(link.getValue(0, 12), 700);
    const int64_t took = platform::tickMs() - start;
    EXPECT_EQ(asked.load(), 3);
    EXPECT_EQ(link.cells().value(0, 13), 5);
    EXPECT_GE(took, 700);
    EXPECT_LT(took, 2500);
    auto lines = unit.lines();
    std::vector<int64_t> at;
    for (const auto& l : lines)
        if (l.text == "parainfo on 0 12") at.push_back(l.atMs);
    ASSERT_EQ(at.size(), 3u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 380);
        EXPECT_LT(at[i] - at[i - 1], 900);
    }
    EXPECT_EQ(link.getValue(0, 12), 700); // known: no further fetch
    EXPECT_EQ(asked.load(), 3);
}

TEST_F(ValueCommandTest, GetValueGivesUpAfter7000ms) {
    // This unit sends nothing at all, not even meter reports: without the
    // silence watch the fetch's own limit is what ends the wait.
    link.setSilenceLimit(0);
    std::atomic<int> asked{0};
    unit.setScript([&](CommandUnit&, const std::string& line) {
        if (line == "parainfo on 1 7") ++asked;
        return false;
    });
    testing::FakeLinkClock clock;
    std::future<int32_t> fetch;
    testing::FakeClockInUse inUse(link, clock);
    fetch = std::async(std::launch::async, [&] { return link.getValue(1, 7); });
    // Asked at 0 ms and every 400 ms after; the round begun at 6800 ms is
    // the last, and it runs out at 7200 ms.
    EXPECT_TRUE(clock.stepTo(7199)) << "the fetch waits on the link's clock";
    EXPECT_EQ(fetch.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "ended before its limit";
    clock.advanceTo(7200);
    ASSERT_EQ(fetch.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(fetch.get(), -3);
    EXPECT_EQ(sent(18).size(), 18u);
    EXPECT_EQ(asked.load(), 18);
    // The link stays usable.
    markNow();
    EXPECT_EQ(link.setValue(1, 7, 1), 0);
    EXPECT_EQ(sent(1).front(), "syspara 7 2");
}

TEST_F(ValueCommandTest, ValueReportsFillTheCellsWithinTheirTables) {
    // x = 0x15, y = 0x20, z = 0x07: table 1, index 288, value 263; table 1 has
    // 60 cells, so that triple is skipped. The same bits for table 0 land.
    size_t seen = sink.events(link_event::Value).size();
    unit.sendRecord(3, {0, 0, 0x15, 0x20, 0x07, 0x14, 0x20, 0x07});
    RecordingSink::Event e{};
    ASSERT_TRUE(test::waitForNewEvent(sink, link_event::Value, seen, e, 2000));
    EXPECT_EQ(e.first, 0);
    EXPECT_EQ(e.second, 288);
    EXPECT_EQ(link.cells().value(0, 288), 263);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(link.cells().value(1, i), 65535);
}

TEST(ValueCommandOffline, WithoutConnectionCellsAreReadAndSetLocally) {
    Link link;
    EXPECT_EQ(link.getValue(0, 1), -22);
    EXPECT_EQ(link.setValue(0, 1, 1), -22);
    ASSERT_EQ(link.startThread(), 0);
    EXPECT_EQ(link.setValue(0, 1, 42), 0);
    EXPECT_EQ(link.getValue(0, 1), 42);
    EXPECT_EQ(link.getValue(0, 2), 65535); // not connected: the last value known
    EXPECT_EQ(link.meter(0), -1);
    link.stopThread();
}

} // namespace
} // namespace tarvo
