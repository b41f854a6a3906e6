/*
 * Checks how applying a style changes a table's own copy of the control records: controls of the
 * other style are hidden by setting their id to -1, and menu buttons 607 and 608 are moved on page
 * 609. The helpers read a page through pageRecordIndices, which leaves hidden records out, and
 * read positions through findRecord. Several tests apply styles in a row, because a style must
 * also undo what the one before it did.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tables/control_ids.h"
#include "tables/control_table.h"

namespace tarvo {
namespace {

// A caption may be null, and building a std::string from a null pointer is undefined, so such
// records are skipped.
std::set<std::string> captionsBuilt(const ControlTable& table, int32_t pageId) {
    std::set<std::string> captions;
    for (int i : table.pageRecordIndices(pageId))
        if (const char* c = table.record(i).caption()) captions.insert(c);
    return captions;
}

std::set<int32_t> idsBuilt(const ControlTable& table, int32_t pageId) {
    std::set<int32_t> ids;
    for (int i : table.pageRecordIndices(pageId)) ids.insert(table.record(i).controlId);
    return ids;
}

LinePoint positionOf(const ControlTable& table, int32_t controlId) {
    const auto found = table.findRecord(controlId);
    // ASSERT cannot be used in a function that returns a value, so a missing id is reported here
    // and an empty point is returned before found is dereferenced.
    EXPECT_TRUE(found) << controlId;
    if (!found) return {};
    return {table.record(found->index).x, table.record(found->index).y};
}

void expectAt(const ControlTable& table, int32_t controlId, LinePoint expected) {
    const LinePoint p = positionOf(table, controlId);
    EXPECT_EQ(p.x, expected.x) << controlId;
    EXPECT_EQ(p.y, expected.y) << controlId;
}

// Each list is expected present under one style and absent under the other, so a misspelt caption
// fails the first check instead of passing as hidden.
const std::vector<std::string> kFmOutput{"ITU BS-412 Multiplex", "Power Limiter", "De-emphasis"};
const std::vector<std::string> kAmOutput{"Asym Mod", "Tilt EQ", "Tilt Freq", "LPF Freq", "Polarity"};

TEST(ApplyStyle, OutputPageInFmStyleHasTheBs412ControlsOnly) {
    ControlTable table;
    table.applyStyle(StyleFm);
    const auto captions = captionsBuilt(table, 607);
    for (const auto& c : kFmOutput) EXPECT_TRUE(captions.count(c)) << c;
    for (const auto& c : kAmOutput) EXPECT_FALSE(captions.count(c)) << c;
    EXPECT_TRUE(idsBuilt(table, 607).count(433));
    EXPECT_EQ(table.style(), StyleFm);
}

TEST(ApplyStyle, OutputPageInAmStyleHasTheAmControlsOnly) {
    ControlTable table;
    table.applyStyle(StyleAm);
    const auto captions = captionsBuilt(table, 607);
    for (const auto& c : kAmOutput) EXPECT_TRUE(captions.count(c)) << c;
    for (const auto& c : kFmOutput) EXPECT_FALSE(captions.count(c)) << c;
    EXPECT_FALSE(idsBuilt(table, 607).count(433));
    // Hiding is not limited to page 607: button 604 leaves the menu page, and 412, 1943 and 1961
    // leave theirs. 1354 goes the other way and is present in AM.
    EXPECT_FALSE(idsBuilt(table, 609).count(604));
    EXPECT_FALSE(idsBuilt(table, 603).count(412));
    EXPECT_FALSE(idsBuilt(table, 647).count(1943));
    EXPECT_FALSE(idsBuilt(table, 647).count(1961));
    EXPECT_TRUE(idsBuilt(table, 639).count(1354));
}

TEST(ApplyStyle, HiddenRecordsKeepTheirPlace) {
    ControlTable table;
    // The index is taken before the style is applied, since afterwards the id is -1 and a lookup
    // by it would find nothing. Index, caption and page stay usable.
    const auto polarity = table.findRecord(control_id::Polarity);
    ASSERT_TRUE(polarity);
    table.applyStyle(StyleFm);
    EXPECT_EQ(table.record(polarity->index).controlId, -1);
    EXPECT_STREQ(table.record(polarity->index).caption(), "Polarity");
    EXPECT_STREQ(table.pageTitleOf(polarity->index, 607), "OUT");
    EXPECT_EQ(table.size(), 241);
}

TEST(ApplyStyle, AmMovesTwoMenuButtonsAndFmPutsThemBack) {
    ControlTable table;
    table.applyStyle(StyleFm);
    expectAt(table, 607, {169, 140});
    expectAt(table, 608, {110, 164});

    table.applyStyle(StyleAm);
    expectAt(table, 608, {169, 140});
    expectAt(table, 607, {189, 116});

    // A second AM in a row must not take the moved positions as the ones to restore, or FM would
    // later leave 608 at 169,140 and not at 110,164.
    table.applyStyle(StyleAm);
    expectAt(table, 608, {169, 140});
    expectAt(table, 607, {189, 116});
    EXPECT_EQ(idsBuilt(table, 609), (std::set<int32_t>{605, 606, 607, 608, 603, 602}));

    table.applyStyle(StyleFm);
    expectAt(table, 607, {169, 140});
    expectAt(table, 608, {110, 164});
    EXPECT_EQ(idsBuilt(table, 609), (std::set<int32_t>{605, 606, 604, 607, 608, 603, 602}));
    // After AM and back, six AM-only ids are -1 and all other records carry their constant id
    // again, so an FM control left hidden would show here.
    for (int i = 0; i < table.size(); ++i)
        EXPECT_EQ(table.record(i).controlId,
                  kControlRecords[i].controlId == 1354 || kControlRecords[i].controlId == 438 ||
                          kControlRecords[i].controlId == 427 || kControlRecords[i].controlId == 428 ||
                          kControlRecords[i].controlId == 431 || kControlRecords[i].controlId == 439
                      ? -1
                      : kControlRecords[i].controlId)
            << i;
}

// With no style both sets are visible, so 439 is there at once and only the later FM hides it.
TEST(ApplyStyle, FirstStyleAmFromNoStyle) {
    ControlTable table;
    table.applyStyle(StyleAm);
    expectAt(table, 608, {169, 140});
    EXPECT_TRUE(idsBuilt(table, 607).count(439)); // the AM controls were never hidden
    table.applyStyle(StyleFm);
    expectAt(table, 607, {169, 140});
    expectAt(table, 608, {110, 164});
    EXPECT_FALSE(idsBuilt(table, 607).count(439));
    EXPECT_TRUE(idsBuilt(table, 607).count(433));
}

TEST(ApplyStyle, AnotherValueOnlyStoresTheStyle) {
    ControlTable table;
    table.applyStyle(StyleAm);
    table.applyStyle(7);
    EXPECT_EQ(table.style(), 7);
    expectAt(table, 608, {169, 140});
    EXPECT_FALSE(idsBuilt(table, 607).count(433));

    // An unknown style in between neither loses the FM controls nor
    // takes the moved positions for the buttons' own.
    table.applyStyle(StyleAm);
    expectAt(table, 608, {169, 140});
    table.applyStyle(kNoStyle);
    table.applyStyle(StyleFm);
    expectAt(table, 607, {169, 140});
    expectAt(table, 608, {110, 164});
    EXPECT_TRUE(idsBuilt(table, 607).count(433));
    EXPECT_TRUE(idsBuilt(table, 609).count(604));
}

TEST(ApplyStyle, TablesAreIndependentAndTheConstantsStay) {
    ControlTable am;
    am.applyStyle(StyleAm);
    ControlTable fresh;
    EXPECT_TRUE(idsBuilt(fresh, 609).count(604));
    expectAt(fresh, 608, {110, 164});
    // No constant id may be -1, since that value marks a hidden record in a styled table.
    for (const ControlRecord& r : kControlRecords) EXPECT_NE(r.controlId, -1);
}

TEST(ApplyStyle, StyleIdsEachNameExactlyOneRecord) {
    ControlTable table;
    // Counts on a table without a style, as a hidden id would give 0. One record per id leaves no
    // doubt which one a first-match lookup such as positionOf reads.
    auto countOf = [&](int32_t id) {
        int n = 0;
        for (const ControlRecord& r : table.records()) n += r.controlId == id;
        return n;
    };
    for (int32_t id : AmOnlyControls) EXPECT_EQ(countOf(id), 1) << id;
    for (int32_t id : FmOnlyControls) EXPECT_EQ(countOf(id), 1) << id;
    for (const auto& move : AmStyleMoves) EXPECT_EQ(countOf(move.controlId), 1) << move.controlId;
}

} // namespace
} // namespace tarvo
