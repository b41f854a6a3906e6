// The stores that the unit's reports fill, decoded from plain payloads.
#include <gtest/gtest.h>

#include "link/reports/daypart_list.h"
#include "link/reports/preset_list.h"
#include "link/reports/record_fields.h"
#include "link/reports/trigger_table.h"
#include "link/reports/unit_clock.h"
#include "link/reports/version_report.h"
#include "link/support/payload_builder.h"

namespace tarvo {
namespace {

using test::DaypartSpec;
using test::PayloadBuilder;

// Entries count from 1, so Rock is 1, Talk 2 and Mine 3, and Mine is the one user preset. The
// current preset's algorithm is "Algo", which none of the entries has, so the two sources can be
// told apart.
std::vector<uint8_t> threePresets(const std::string& current) {
    return test::presetReport(current, "Algo", {{'F', "Rock", "FM-A"}, {'F', "Talk", "FM-B"}, {'U', "Mine", "FM-C"}});
}

// The arguments after the size are the field's offset and width. The text ends at whichever comes
// first: a zero, the field's end or the payload's end.
TEST(FieldText, EndsAtZeroFieldOrPayload) {
    const uint8_t bytes[] = {'a', 'b', 0, 'c', 'd', 'e', 'f'};
    EXPECT_EQ(fieldText(bytes, sizeof bytes, 0, 5), "ab");
    EXPECT_EQ(fieldText(bytes, sizeof bytes, 3, 2), "cd");    // no zero: its field ends it
    EXPECT_EQ(fieldText(bytes, sizeof bytes, 3, 25), "cdef"); // no zero: the payload ends it
    EXPECT_EQ(fieldText(bytes, sizeof bytes, 7, 25), "");     // starts at the end
    // With the offset past the size, size minus offset would wrap round, so the offset has to be
    // compared first.
    EXPECT_EQ(fieldText(bytes, sizeof bytes, 100, 25), "");
    EXPECT_EQ(fieldText(nullptr, 0, 0, 25), "");
}

TEST(PresetListStore, FullReportGivesEntriesAndCurrentByName) {
    PresetList list;
    EXPECT_FALSE(list.known());
    auto payload = threePresets("Talk");
    ASSERT_EQ(payload.size(), 50u + 3 * 51);
    list.takeFull(payload.data(), 50 + 3 * 51);
    EXPECT_TRUE(list.known());
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.current(), 2);

    PresetEntry e;
    ASSERT_TRUE(list.entry(0, e));
    EXPECT_EQ(e.name, "Talk");
    // Entry 0 is the current preset as the head of the report gives it, hence "Algo" and not the
    // "FM-B" of entry 2.
    EXPECT_EQ(e.algorithm, "Algo");
    ASSERT_TRUE(list.entry(3, e));
    EXPECT_EQ(e.name, "Mine");
    EXPECT_EQ(e.algorithm, "FM-C");
    EXPECT_TRUE(e.isUser());
    EXPECT_FALSE(list.entry(4, e));
    EXPECT_FALSE(list.entry(-1, e));

    EXPECT_FALSE(list.isUser(1));
    EXPECT_TRUE(list.isUser(3));
    EXPECT_FALSE(list.isUser(0));
    EXPECT_FALSE(list.isUser(4));
    EXPECT_EQ(list.find("Mine"), 3);
    // The match takes the whole name and its case; 0 means not found, which is free for this
    // because the entries start at 1.
    EXPECT_EQ(list.find("Min"), 0);
    EXPECT_EQ(list.find("mine"), 0);
}

TEST(PresetListStore, ShortReportUpdatesOnlyTheCurrentEntry) {
    PresetList list;
    const auto shortReport = PayloadBuilder().field("Mine", 25).field("FM-C", 25).take();
    EXPECT_EQ(list.applyShort(shortReport.data(), shortReport.size()), 0); // no list yet
    EXPECT_FALSE(list.known());

    auto payload = threePresets("Rock");
    list.takeFull(payload.data(), payload.size());
    EXPECT_EQ(list.current(), 1);
    // The return value is the number of the entry with that name, here 3; entry 0 is replaced and
    // the list is kept.
    EXPECT_EQ(list.applyShort(shortReport.data(), shortReport.size()), 3);
    PresetEntry e;
    ASSERT_TRUE(list.entry(0, e));
    EXPECT_EQ(e.name, "Mine");
    EXPECT_EQ(list.count(), 3);

    const uint8_t cut[] = {'R', 'o'}; // shorter than its fields: the rest reads as zeros
    // No entry is named "Ro", so the number is 0, yet entry 0 still takes the new name and drops
    // the old algorithm.
    EXPECT_EQ(list.applyShort(cut, sizeof cut), 0);
    ASSERT_TRUE(list.entry(0, e));
    EXPECT_EQ(e.name, "Ro");
    EXPECT_EQ(e.algorithm, "");
}

TEST(PresetListStore, NamesWithoutZerosStayInsideTheirFields) {
    // 25-byte names with no zero anywhere: each name is its full field.
    std::string full(25, 'N');
    // With no zeros the name runs straight into the algorithm, so a read that relied on a
    // terminator would return the N's followed by the B's.
    auto payload = test::presetReport(full, std::string(25, 'A'), {{'U', full, std::string(25, 'B')}});
    PresetList list;
    list.takeFull(payload.data(), payload.size());
    PresetEntry e;
    ASSERT_TRUE(list.entry(1, e));
    EXPECT_EQ(e.name, full);
    EXPECT_EQ(e.algorithm, std::string(25, 'B'));
    EXPECT_EQ(list.current(), 1);
}

TEST(PresetListStore, ReportWithoutEntriesIsKnownButEmpty) {
    auto payload = PayloadBuilder().field("X", 25).field("Y", 25).raw("zz").take(); // 52 bytes: no whole entry
    PresetList list;
    list.takeFull(payload.data(), payload.size());
    // Known means that a report was taken, even one with no entries; clear() undoes it.
    EXPECT_TRUE(list.known());
    EXPECT_EQ(list.count(), 0);
    // "X" is the current name in the head of the report, and find() looks through the entries
    // alone.
    EXPECT_EQ(list.find("X"), 0);
    list.clear();
    EXPECT_FALSE(list.known());
}

TEST(VersionReportStore, DataCopiesNineBytesAndText) {
    VersionReport report;
    std::array<uint8_t, 9> bytes{};
    std::string text = "x";
    // Before a report has been taken data() fails and empties the text, so the caller's old "x"
    // can't pass for an answer.
    EXPECT_FALSE(report.data(bytes, text));
    EXPECT_EQ(text, "");

    // Words go least significant byte first: 0x04030201 gives 1, 2, 3, 4. The 27-character text is
    // longer than both limits below, so each cut shows.
    auto payload = test::versionReport(0x04030201, 0x08070605, "FM7.5 release 3 of the unit", 9);
    ASSERT_TRUE(report.take(payload.data(), payload.size()));
    ASSERT_TRUE(report.data(bytes, text));
    EXPECT_EQ(bytes, (std::array<uint8_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const std::string full = "FM7.5 release 3 of the unit";
    EXPECT_EQ(text, full.substr(0, 23));            // at most 23 characters
    EXPECT_EQ(report.text(99), full.substr(0, 25)); // the field holds 25 without a zero
    EXPECT_EQ(report.text(9), "FM7.5 rel");
}

TEST(VersionReportStore, ShortReports) {
    VersionReport report;
    std::array<uint8_t, 9> bytes{};
    std::string text;
    auto tiny = PayloadBuilder().word(1).word(2).take(); // 8 bytes: not a report
    EXPECT_FALSE(report.take(tiny.data(), tiny.size()));
    EXPECT_FALSE(report.known());

    auto cut = PayloadBuilder().word(1).word(2).raw("AM7.5").take(); // text without zero, no last byte
    ASSERT_TRUE(report.take(cut.data(), cut.size()));
    ASSERT_TRUE(report.data(bytes, text));
    // Text after the two words is enough to make this a report; the missing last byte reads as 0.
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(text, "AM7.5");
    EXPECT_EQ(report.text(9), "AM7.5");

    auto tiny2 = PayloadBuilder().word(7).take();
    EXPECT_FALSE(report.take(tiny2.data(), tiny2.size()));
    EXPECT_EQ(report.text(9), "AM7.5"); // the known report stays
}

TEST(UnitClockStore, TakesTwoWordsAndIgnoresShortReports) {
    UnitClock clock;
    auto payload = PayloadBuilder().word(86400).word(77).take();
    ASSERT_TRUE(clock.apply(payload.data(), payload.size()));
    EXPECT_TRUE(clock.known);
    EXPECT_EQ(clock.seconds, 86400u);
    EXPECT_EQ(clock.unused, 77u);
    const uint8_t cut[] = {1, 2, 3, 4, 5};
    // Five bytes hold the whole first word, but the clock takes both words or nothing, so the old
    // seconds stay.
    EXPECT_FALSE(clock.apply(cut, sizeof cut));
    EXPECT_EQ(clock.seconds, 86400u);
}

TEST(DaypartListStore, DecodesFixedItemsAndScripts) {
    DaypartList list;
    auto payload = test::daypartReport({
        {"Morning", 6 * 3600, 10 * 3600 + 30 * 60, 7, 1, {"preset 2", "", "echo"}, {"", "x"}},
        {"Night", 86400 + 22 * 3600, 23 * 3600 + 59 * 60 + 59, 9, 0, {}, {}},
    });
    ASSERT_TRUE(list.apply(payload.data(), payload.size()));
    ASSERT_EQ(list.count(), 2);
    const Daypart* d = list.at(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->presetName, "Morning");
    EXPECT_EQ(d->start, 6u * 3600);
    EXPECT_EQ(d->end, 10u * 3600 + 30 * 60);
    EXPECT_EQ(d->day, 7);
    EXPECT_EQ(d->flags, 1);
    EXPECT_EQ(d->startScripts[0], "preset 2");
    // An empty script keeps its place, so "echo" stays at index 2 instead of moving up.
    EXPECT_EQ(d->startScripts[1], "");
    EXPECT_EQ(d->startScripts[2], "echo");
    EXPECT_EQ(d->endScripts[1], "x");
    EXPECT_EQ(list.at(1)->presetName, "Night");
    EXPECT_EQ(list.at(1)->day, 9);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST(DaypartListStore, EmptyReportEmptiesShortReportChangesNothing) {
    DaypartList list;
    auto payload = test::daypartReport({{"A", 0, 60, 0, 0, {}, {}}});
    ASSERT_TRUE(list.apply(payload.data(), payload.size()));
    // The fixed part is 32 + 4 * 4 + 2 = 50 bytes. One byte less is refused and the old list
    // stays, while a size of 0 is a valid report of no dayparts.
    EXPECT_FALSE(list.apply(payload.data(), 49)); // shorter than one fixed part
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.apply(payload.data(), 0));
    EXPECT_FALSE(list.known());
}

TEST(DaypartListStore, ScriptsWithoutZerosEndAtThePayload) {
    PayloadBuilder b;
    // The string added by text() ends with a zero and the one added by raw() does not, so the
    // second script ends where the payload does, and a later one reads as empty.
    b.field("Cut", 32).word(0).word(0).word(3600).word(0).byte(2).byte(0).text("first").raw("runs off");
    auto payload = b.take();
    DaypartList list;
    ASSERT_TRUE(list.apply(payload.data(), payload.size()));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->startScripts[0], "first");
    EXPECT_EQ(list.at(0)->startScripts[1], "runs off");
    EXPECT_EQ(list.at(0)->endScripts[19], "");

    // Trailing bytes too few for another daypart are ignored.
    auto two = test::daypartReport({{"A", 0, 60, 0, 0, {}, {}}});
    two.resize(two.size() + 10, 'q');
    ASSERT_TRUE(list.apply(two.data(), two.size()));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->presetName, "A");
}

TEST(TriggerTableStore, CopiesLinesIntoTheirSlot) {
    TriggerTable table;
    auto payload = test::triggerReport(0x0B, 4, "preset 3", "preset 1"); // 0x0B AND 7 = 3
    // 0x0B is accepted and masked to slot 3, while 16 is refused in the test below: the range
    // check is on the number as sent, before the mask.
    ASSERT_TRUE(table.apply(payload.data(), payload.size()));
    EXPECT_EQ(table.first(3, 4), "preset 3");
    EXPECT_EQ(table.second(3, 4), "preset 1");
    EXPECT_EQ(table.first(3, 5), "");

    std::string full(85, 'z'); // a line that fills its field
    auto longLine = test::triggerReport(7, 19, full, "");
    ASSERT_TRUE(table.apply(longLine.data(), longLine.size()));
    EXPECT_EQ(table.first(7, 19), full);
}

TEST(TriggerTableStore, OutOfRangeOrShortReportsChangeNothing) {
    struct Case {
        uint8_t x;
        uint8_t line;
        size_t cut; // bytes taken off the end
    };
    // 16 and 20 are the first numbers out of range. A cut of 1 leaves the report one byte short,
    // and 170 is the size of both 85-byte texts.
    const Case cases[] = {{16, 0, 0}, {0xFF, 0, 0}, {0, 20, 0}, {0, 0xFF, 0}, {0, 0, 1}, {0, 0, 170}};
    for (const auto& c : cases) {
        TriggerTable table;
        auto payload = test::triggerReport(c.x, c.line, "a", "b");
        payload.resize(payload.size() - c.cut);
        EXPECT_FALSE(table.apply(payload.data(), payload.size())) << int(c.x) << " " << int(c.line);
        // The eight slots are searched because a masked 16 would land in slot 0 and a masked 0xFF
        // in slot 7.
        for (int t = 0; t < 8; ++t) EXPECT_EQ(table.first(t, 0), "");
    }
}

} // namespace
} // namespace tarvo
