/*
 * Holds the built-in control records and the lookups of ControlTable to fixed values. Tests of the
 * data mostly loop over kControlRecords, while tests of findRecord, pageTitleOf and
 * pageRecordIndices build a ControlTable and apply no style, so no record is hidden. The record
 * index links the lookups: findRecord yields one, and record and pageTitleOf take one. Inserting
 * or moving a record shifts the indices written out here, so several tests have to change
 * together.
 */
#include "tables/control_ids.h"
#include "tables/control_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tables/parameter_lists.h"

namespace tarvo {
namespace {

// Turns a null caption into a marker text, since a std::string cannot be built from a null
// pointer. A real caption with the same wording would look equal, which is one reason to compare
// the kind of text as well.
std::string captionOf(const ControlRecord& r) { return r.caption() ? r.caption() : "<null>"; }

TEST(ControlTable, HoldsEveryRecordWithTheCountsOfItsInfo) {
    ControlTable table;
    EXPECT_EQ(table.size(), 241);
    const ControlTableInfo& info = table.info();
    EXPECT_EQ(info.controlCount, 241);
    EXPECT_EQ(info.labelIndexCount, 89);
    EXPECT_EQ(info.helpCount, 194);
    EXPECT_EQ(info.actionCount, 38);
    EXPECT_EQ(info.presetParamCount, 61);
    EXPECT_EQ(info.systemParamCount, 23);
    EXPECT_EQ(info.style, -1);
    EXPECT_EQ(PresetParameterList.size(), 61u);
    EXPECT_EQ(SystemParameterList.size(), 23u);
}

// Comparing whole maps also catches a page too many or missing. The counts add up to 241 and, in
// table order, give the index ranges: 2 for page 0, 7 for 609 and 13 for 601 put the first record
// of 602 at index 22.
TEST(ControlTable, PagesHaveTheirRecordCounts) {
    std::map<int32_t, int> counts;
    for (const ControlRecord& r : kControlRecords) ++counts[r.pageId];
    const std::map<int32_t, int> expected{
        {0, 2},   {601, 13}, {609, 7}, {602, 18}, {603, 11}, {607, 13}, {604, 8},  {605, 8}, {695, 6},
        {606, 8}, {674, 28}, {608, 7}, {630, 10}, {631, 4},  {633, 11}, {636, 11}, {637, 4}, {638, 6},
        {639, 8}, {640, 9},  {641, 9}, {642, 9},  {644, 9},  {645, 9},  {646, 7},  {647, 6},
    };
    EXPECT_EQ(counts, expected);
}

// When the page changes, the page just left goes into finished; meeting it again later means that
// its records are split. At record 2, for instance, 0 is put there and current becomes 609.
TEST(ControlTable, RecordsOfEachPageAreContiguous) {
    std::set<int32_t> finished;
    int32_t current = kControlRecords[0].pageId;
    for (const ControlRecord& r : kControlRecords) {
        if (r.pageId != current) {
            finished.insert(current);
            current = r.pageId;
            EXPECT_FALSE(finished.count(current)) << "page " << current << " continues later";
        }
    }
}

struct RecordCase {
    int index;
    ControlRecord expected;
};

// A sample of rows across the table, one of each widget type and every text kind.
TEST(ControlTable, RecordsAreAsListed) {
    using W = WidgetType;
    // Takes the nine fields in the order the record has them, as the braces go by position, and
    // casts the enum because the record stores its type as a plain number.
    auto rec = [](int32_t page, W t, int32_t id, int32_t x, int32_t y, RecordText text, int32_t a1, int32_t a2,
                  int32_t a3) { return ControlRecord{page, static_cast<int32_t>(t), id, x, y, text, a1, a2, a3}; };
    using R = RecordText;
    const RecordCase cases[] = {
        {0, rec(0, W::MenuButton, 609, 3, 206, R::none(), 4195, 4197, 4196)},
        {1, rec(0, W::VolumeControl, 417, 195, 211, R::none(), 0, 32, 0)},
        {8, rec(609, W::MenuButton, 602, 36, 116, R::none(), 4173, 4208, 4174)},
        {9, rec(601, W::BarMeter, 450, 79, 11, R::none(), 63, 0, 1)},
        {21, rec(601, W::BandMeter, 466, 299, 109, R::value(1), 63, 0, 0)},
        {22, rec(602, W::PageTitle, 0, 0, 0, R::text("Process"), 0, 0, 0)},
        {23, rec(602, W::LineSet, 0, 0, 0, R::pointList(kProcessFlowPoints.data()), 28, 2, 0xFFFF9F)},
        {42, rec(603, W::Knob, 403, 33, 48, R::text("Left"), 150, 1, 0)},
        {50, rec(603, W::CheckBox, 422, 230, 165, R::text("Invert Both"), 80, 1, 0)},
        {54, rec(607, W::Knob, 406, 95, 57, R::text("Right"), 220, 1, 28)},
        {58, rec(607, W::Selector, 433, 12, 155, R::text(""), 42, 2, 0)},
        {68, rec(604, W::Knob, 407, 150, 145, R::text("SCA\r\nLevel"), 20, 1, 0)},
        {74, rec(605, W::ListBox, 705, 140, 43, R::pickCallback(), 150, 145, 0)},
        {96, rec(674, W::Spinner, 677, 100, 25, R::value(27), 9, 1, 0)},
        {118, rec(674, W::ScriptHolder, 728, 0, 0, R::none(), 0, 0, 0)},
        {124, rec(608, W::EditField, 701, 5, 110, R::text("Current time"), 130, 701, 0)},
        {240, rec(647, W::Button, 612, 295, 3, R::none(), 4152, 4160, 1)},
    };
    ControlTable table;
    for (const auto& c : cases) {
        SCOPED_TRACE("record " + std::to_string(c.index));
        const ControlRecord& r = table.record(c.index);
        const ControlRecord& e = c.expected;
        EXPECT_EQ(r.pageId, e.pageId);
        EXPECT_EQ(r.widgetType, e.widgetType);
        EXPECT_EQ(r.controlId, e.controlId);
        EXPECT_EQ(r.x, e.x);
        EXPECT_EQ(r.y, e.y);
        EXPECT_EQ(r.text.kind, e.text.kind);
        EXPECT_EQ(captionOf(r), captionOf(e));
        // Compares addresses, so both must refer to the same array; the coordinates themselves are
        // checked in the next test.
        EXPECT_EQ(r.points(), e.points());
        EXPECT_EQ(r.textNumber(), e.textNumber());
        EXPECT_EQ(r.arg1, e.arg1);
        EXPECT_EQ(r.arg2, e.arg2);
        EXPECT_EQ(r.arg3, e.arg3);
    }
}

TEST(ControlTable, ProcessPageDrawsFourteenSegments) {
    const LinePoint expected[28] = {
        {3, 108},   {52, 108}, {55, 83},   {111, 83},  {55, 134},  {111, 134}, {111, 82},
        {111, 135}, {55, 82},  {55, 135},  {111, 108}, {315, 108}, {204, 60},  {265, 60},
        {207, 83},  {262, 83}, {208, 134}, {262, 134}, {205, 158}, {265, 158}, {204, 59},
        {204, 159}, {207, 82}, {207, 135}, {265, 59},  {265, 159}, {262, 82},  {262, 135},
    };
    const ControlRecord& lines = kControlRecords[23];
    ASSERT_TRUE(lines.is(WidgetType::LineSet));
    // arg1 counts points, two to a segment, so 28 points make 14 segments; the first runs from
    // 3,108 to 52,108. The ASSERT also keeps the loop below within the array.
    ASSERT_EQ(lines.arg1, 28);
    for (int i = 0; i < 28; ++i) {
        EXPECT_EQ(lines.points()[i].x, expected[i].x) << i;
        EXPECT_EQ(lines.points()[i].y, expected[i].y) << i;
    }
}

// A spinner's number is its first word and arg1 the distance to its last: id 677 has 27 and 9, so
// it ends at 36 and covers ten words. The final count catches a spinner that is in the map but not
// in the records.
TEST(ControlTable, SpinnersStartAtTheirFirstWords) {
    const std::map<int32_t, std::pair<int32_t, int32_t>> firstAndLast{
        {677, {27, 36}}, {678, {1, 12}}, {682, {1, 12}}, {679, {0, 5}}, {683, {0, 5}},   {722, {0, 5}},   {724, {0, 5}},
        {680, {0, 9}},   {684, {0, 9}},  {723, {0, 9}},  {725, {0, 9}}, {681, {25, 26}}, {685, {25, 26}},
    };
    int spinners = 0;
    for (const ControlRecord& r : kControlRecords) {
        if (!r.is(WidgetType::Spinner)) continue;
        ++spinners;
        const auto it = firstAndLast.find(r.controlId);
        ASSERT_NE(it, firstAndLast.end()) << r.controlId;
        EXPECT_EQ(r.textNumber(), it->second.first) << r.controlId;
        EXPECT_EQ(r.textNumber() + r.arg1, it->second.second) << r.controlId;
    }
    EXPECT_EQ(spinners, 13);
}

// The comparison works both ways: 705 must have the callback and no other id may.
TEST(ControlTable, OnlyListFiveHundredFiveHasAPickCallback) {
    for (const ControlRecord& r : kControlRecords) EXPECT_EQ(r.hasPickCallback(), r.controlId == 705) << r.controlId;
}

// The result carries the record's index, page and caption. Its text is null for a control without
// a caption, and an unknown id gives an empty result.
TEST(ControlTable, FindRecordTakesTheFirstMatch) {
    ControlTable table;
    const auto back = table.findRecord(control_id::ReturnButton);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pageId, page_id::RenameDeletePresets);
    EXPECT_EQ(back->text, nullptr);

    const auto knob = table.findRecord(control_id::WidebandAgcDrive);
    ASSERT_TRUE(knob);
    EXPECT_EQ(knob->pageId, page_id::WidebandAgc);
    EXPECT_STREQ(knob->text, "AGC Drive");
    EXPECT_EQ(table.record(knob->index).controlId, 1662);

    EXPECT_FALSE(table.findRecord(1999));
    EXPECT_FALSE(table.findRecord(-1)); // nothing hidden before a style is applied
}

// The search starts at the record before the index, so title record 22 gives null and 23 gives
// "Process". An index equal to size() is still accepted and starts at record 240; one more, or a
// negative index, gives null. Null also comes back when the walk meets no title of the page, as
// for the controls of 601 and 0.
TEST(ControlTable, PageTitleOfWalksBackToTheTitleOfItsPage) {
    ControlTable table;
    const auto agc = table.findRecord(control_id::WidebandAgcDrive);
    ASSERT_TRUE(agc);
    EXPECT_STREQ(table.pageTitleOf(agc->index, agc->pageId), "Wideband AGC");

    const auto meter = table.findRecord(control_id::BandMeterSuperHigh);
    ASSERT_TRUE(meter);
    EXPECT_EQ(table.pageTitleOf(meter->index, 601), nullptr);

    const auto volume = table.findRecord(control_id::Volume);
    ASSERT_TRUE(volume);
    EXPECT_EQ(table.pageTitleOf(volume->index, 0), nullptr);
    EXPECT_EQ(table.pageTitleOf(0, 0), nullptr);

    // The title record itself has no title before it.
    EXPECT_EQ(table.pageTitleOf(22, 602), nullptr);
    EXPECT_STREQ(table.pageTitleOf(23, 602), "Process");

    const auto lastKnob = table.findRecord(control_id::CompositeDrive);
    ASSERT_TRUE(lastKnob);
    EXPECT_STREQ(table.pageTitleOf(lastKnob->index, 647), "Clippers");
    EXPECT_STREQ(table.pageTitleOf(table.size(), 647), "Clippers");
    EXPECT_EQ(table.pageTitleOf(table.size() + 1, 647), nullptr);
    EXPECT_EQ(table.pageTitleOf(-3, 647), nullptr);
}

TEST(ControlTable, BaseStripIsTheOnlyContentOfPageZero) {
    ControlTable table;
    const std::vector<int> indices = table.pageRecordIndices(0);
    ASSERT_EQ(indices.size(), 2u);
    EXPECT_EQ(table.record(indices[0]).controlId, 609);
    EXPECT_EQ(table.record(indices[1]).controlId, 417);
    EXPECT_TRUE(table.pageRecordIndices(12345).empty());
}

// A 0 in arg3 stands for the default: knob 403 has 0 and gets 14, while knob 406 has 28 and keeps
// it.
TEST(ControlTable, KnobLabelBoxesAreFourteenUnlessGiven) {
    for (const ControlRecord& r : kControlRecords) {
        if (!r.is(WidgetType::Knob)) continue;
        const int32_t expected = (r.controlId == 405 || r.controlId == 406) ? 28 : 14;
        EXPECT_EQ(knobLabelBoxHeight(r), expected) << r.controlId;
    }
}

TEST(ControlTable, EveryTypeIsBuildable) {
    for (const ControlRecord& r : kControlRecords) EXPECT_TRUE(isBuildableType(r.widgetType)) << r.widgetType;
    // None of these codes may occur in a record, as the loop above expects the opposite answer for
    // each type in use.
    for (int32_t code : {0, 3, 13, 15, 17, 21, 727}) EXPECT_FALSE(isBuildableType(code)) << code;
}

// Preset ids start at 1000 and system ids stay below 450, so no id can be in both lists.
TEST(ControlTable, ParameterListsNameControlsOfTheTable) {
    ControlTable table;
    for (int32_t id : PresetParameterList) {
        EXPECT_TRUE(table.findRecord(id)) << id;
        EXPECT_GE(id, 1000);
    }
    for (int32_t id : SystemParameterList) {
        EXPECT_TRUE(table.findRecord(id)) << id;
        EXPECT_LT(id, 450);
    }
    EXPECT_EQ(PresetParameterList.front(), 1662);
    EXPECT_EQ(PresetParameterList.back(), 1943);
    EXPECT_EQ(SystemParameterList.front(), 403);
    EXPECT_EQ(SystemParameterList.back(), 436);
    // A set drops repeats, so a size equal to the list's length shows that no id is listed twice.
    EXPECT_EQ(std::set<int32_t>(PresetParameterList.begin(), PresetParameterList.end()).size(), 61u);
    EXPECT_EQ(std::set<int32_t>(SystemParameterList.begin(), SystemParameterList.end()).size(), 23u);
}

} // namespace
} // namespace tarvo
