// Whole payloads through the record decoder: stores, value cells and events.
#include <gtest/gtest.h>

#include "link/link_events.h"
#include "link/reports/link_stores.h"
#include "link/reports/record_decoder.h"
#include "link/reports/value_cells.h"
#include "link/support/payload_builder.h"

namespace tarvo {
namespace {

using test::PayloadBuilder;

// GoogleTest builds a new fixture for each test, so stores and cells start afresh there and then
// gather what successive decode() calls leave in them.
class RecordDecoderTest : public ::testing::Test {
protected:
    // Hands back the event that the payload leads to; an id of 0 means there is none to post.
    RecordEvent decode(int type, const std::vector<uint8_t>& payload) {
        return decodeRecordPayload(stores, cells, type, payload.data(), payload.size());
    }

    LinkStores stores;
    ValueCells cells;
};

TEST_F(RecordDecoderTest, MeterReportSetsAtMostThirtyMeters) {
    std::vector<uint8_t> forty(40);
    // The values run from 200 to 239 without a repeat, so a byte that landed in the wrong cell
    // would show.
    for (size_t i = 0; i < forty.size(); ++i) forty[i] = static_cast<uint8_t>(200 + i % 50);
    RecordEvent e = decode(record_type::MeterReport, forty);
    EXPECT_EQ(e.id, link_event::Meters);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(cells.meter(i), forty[static_cast<size_t>(i)]) << i;

    decode(record_type::MeterReport, {1, 2, 3, 4, 5});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cells.meter(i), i + 1);
    EXPECT_EQ(cells.meter(5), forty[5]); // left as it was

    // An empty meter report still posts its event, whereas a value report posts one only if a
    // triple set a cell.
    EXPECT_EQ(decode(record_type::MeterReport, {}).id, link_event::Meters);
}

// The triples start after two leading bytes. The low two bits of x pick the table, the next two
// become bits 8 and 9 of the value above z, and the top four become bits 8 to 11 of the index
// above y. So x = 0x70, y = 0xF7 is table 0, index 0x7F7 = 2039.
TEST_F(RecordDecoderTest, ValueReportTriplesAndTheirBounds) {
    // x = 0x15, y = 0x20, z = 0x07: table 1, index 0x120 (288), value 0x107 (263).
    // Table 1 has 60 cells, so the triple is skipped and nothing is posted.
    RecordEvent e = decode(record_type::ValueReport, {0, 0, 0x15, 0x20, 0x07});
    EXPECT_EQ(e.id, 0);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(cells.value(1, i), ValueCells::kUnknown);

    // The same bits aimed at table 0 (x = 0x14) do land: cell 288 of "para" = 263.
    e = decode(record_type::ValueReport, {0, 0, 0x14, 0x20, 0x07});
    EXPECT_EQ(cells.value(0, 288), 263);
    EXPECT_EQ(e.id, link_event::Value);
    EXPECT_EQ(e.first, 0);
    EXPECT_EQ(e.second, 288);

    struct Triple {
        uint8_t x, y, z;
        int table, index;
        bool lands;
    };
    const Triple triples[] = {
        {0x01, 59, 9, 1, 59, true},                                       // last "syspara" cell
        {0x01, 60, 9, 1, 60, false},                                      // one past it
        {0x02, 15, 9, 2, 15, true},                                       // last "dpara" cell
        {0x02, 16, 9, 2, 16, false},     {0x70, 0xF7, 9, 0, 2039, true},  // last "para" cell (0x7F7)
        {0x70, 0xF8, 9, 0, 2040, false}, {0xF3, 0xFF, 9, 3, 4095, false}, // table 3 is none
    };
    // A skipped triple has no cell to read back, so its event id of 0 is the evidence; a landing
    // one must also name its cell in the event.
    for (const auto& t : triples) {
        e = decode(record_type::ValueReport, {0, 0, t.x, t.y, t.z});
        if (t.lands) {
            EXPECT_EQ(cells.value(t.table, t.index), 9) << t.table << " " << t.index;
            EXPECT_EQ(e.id, link_event::Value);
            EXPECT_EQ(e.first, t.table);
            EXPECT_EQ(e.second, t.index);
        } else {
            EXPECT_EQ(e.id, 0) << t.table << " " << t.index;
        }
    }

    // The value's two high bits come from x: x = 0x0C gives 0x300 | z = 1023.
    decode(record_type::ValueReport, {0, 0, 0x0C, 3, 0xFF});
    EXPECT_EQ(cells.value(0, 3), 1023);
}

TEST_F(RecordDecoderTest, ValueReportEventNamesTheLastCellSetAndCutTriplesAreIgnored) {
    RecordEvent e = decode(record_type::ValueReport, {9, 9, 0x00, 5, 50, 0x02, 7, 70, 0x01, 200, 1});
    EXPECT_EQ(cells.value(0, 5), 50);
    EXPECT_EQ(cells.value(2, 7), 70);
    EXPECT_EQ(e.first, 2); // the last triple (table 1, index 200) was skipped
    EXPECT_EQ(e.second, 7);

    // A report whose last triple is cut short: only whole triples count.
    e = decode(record_type::ValueReport, {0, 0, 0x00, 6, 60, 0x00, 8});
    EXPECT_EQ(cells.value(0, 6), 60);
    EXPECT_EQ(cells.value(0, 8), ValueCells::kUnknown);
    // A size of 1 lacks even the two leading bytes; subtracting them from an unsigned size would
    // wrap round, so the size has to be tested first.
    EXPECT_EQ(decode(record_type::ValueReport, {0}).id, 0);
}

TEST_F(RecordDecoderTest, FullPresetReportPostsTheCurrentNumber) {
    auto payload =
        test::presetReport("Talk", "FM-B", {{'F', "Rock", "FM-A"}, {'F', "Talk", "FM-B"}, {'U', "Mine", "FM-C"}});
    // Two 25-byte fields for the current preset make 50, and each entry adds a kind byte and two
    // more such fields, 51. Entries count from 1, so "Talk" is number 2.
    ASSERT_EQ(payload.size(), 50u + 3 * 51);
    RecordEvent e = decode(record_type::PresetReport, payload);
    EXPECT_EQ(e.id, link_event::Presets);
    EXPECT_EQ(e.first, 2);
    SharedLock::Exclusive hold(stores.presetLock);
    EXPECT_EQ(stores.presets.count(), 3);
}

// Both forms share one record type. At 50 bytes there are no entries, so before a full report
// there is no number to give: the event comes with 0 and the list stays unknown.
TEST_F(RecordDecoderTest, ShortPresetReportBeforeAnyFullOne) {
    auto shortReport = PayloadBuilder().field("Mine", 25).field("FM-C", 25).take();
    RecordEvent e = decode(record_type::PresetReport, shortReport);
    EXPECT_EQ(e.id, link_event::Presets);
    EXPECT_EQ(e.first, 0);
    SharedLock::Exclusive hold(stores.presetLock);
    EXPECT_FALSE(stores.presets.known());
}

TEST_F(RecordDecoderTest, ReportsWithoutEventsAndUnknownTypes) {
    EXPECT_EQ(decode(record_type::VersionReport, test::versionReport(1, 2, "FM7.5", 3)).id, 0);
    {
        SharedLock::Exclusive hold(stores.versionLock);
        EXPECT_EQ(stores.version.text(9), "FM7.5");
    }
    for (int type : {0, 5, 8, 10, 15}) EXPECT_EQ(decode(type, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).id, 0) << type;
    // Those ten bytes would have passed as meter values, so unknown cells show that none of these
    // types was taken for a meter report.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(cells.meter(i), ValueCells::kUnknown);
}

TEST_F(RecordDecoderTest, ClockDaypartAndTriggerEvents) {
    EXPECT_EQ(decode(record_type::ClockReport, PayloadBuilder().word(86400).word(0).take()).id, link_event::Clock);
    EXPECT_EQ(decode(record_type::ClockReport, {1, 2, 3}).id, 0); // too short: nothing
    {
        SharedLock::Exclusive hold(stores.clockLock);
        EXPECT_EQ(stores.clock.seconds, 86400u);
    }

    EXPECT_EQ(decode(record_type::DaypartReport, test::daypartReport({{"A", 0, 60, 1, 0, {}, {}}})).id,
              link_event::Dayparts);
    // An empty daypart report clears the list and, unlike a short clock report, still posts its
    // event.
    EXPECT_EQ(decode(record_type::DaypartReport, {}).id, link_event::Dayparts);
    {
        SharedLock::Exclusive hold(stores.daypartLock);
        EXPECT_FALSE(stores.dayparts.known());
    }

    EXPECT_EQ(decode(record_type::TriggerReport, test::triggerReport(1, 2, "x", "y")).id, link_event::Triggers);
    // Out of range: nothing changes, the event still comes.
    EXPECT_EQ(decode(record_type::TriggerReport, test::triggerReport(16, 2, "bad", "bad")).id, link_event::Triggers);
    // Three bytes are too few for a trigger report, and that posts nothing, unlike a full report
    // with a number out of range.
    EXPECT_EQ(decode(record_type::TriggerReport, {1, 2, 'x'}).id, 0);
    SharedLock::Shared hold(stores.triggerLock);
    ASSERT_TRUE(stores.triggers);
    EXPECT_EQ(stores.triggers->first(1, 2), "x");
    // 16 AND 7 = 0, so a table that merely masked the number would have put "bad" into slot 0.
    EXPECT_EQ(stores.triggers->first(0, 2), "");
}

TEST_F(RecordDecoderTest, ResetEmptiesEveryStore) {
    // The stores are filled first, so that a check after reset() fails if its store was left out.
    decode(record_type::PresetReport, test::presetReport("A", "B", {{'U', "A", "B"}}));
    decode(record_type::VersionReport, test::versionReport(1, 2, "FM7.5", 3));
    decode(record_type::DaypartReport, test::daypartReport({{"A", 0, 60, 1, 0, {}, {}}}));
    decode(record_type::ClockReport, PayloadBuilder().word(5).word(0).take());
    decode(record_type::TriggerReport, test::triggerReport(1, 2, "x", "y"));
    stores.reset();
    EXPECT_FALSE(stores.presets.known());
    EXPECT_FALSE(stores.version.known());
    EXPECT_FALSE(stores.dayparts.known());
    EXPECT_FALSE(stores.clock.known);
    // The trigger table sits behind a pointer-like member, which is empty again after the reset
    // instead of holding a blank table.
    EXPECT_FALSE(stores.triggers);
}

} // namespace
} // namespace tarvo
