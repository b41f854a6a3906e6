/*
 * Checks what applying FM or AM style does to a ControlTable: which records its pages still offer,
 * where two main menu buttons stand, and what survives when styles are repeated, alternated or
 * mixed with an unknown value. The helpers turn a page's record indices into sets of captions or
 * ids, and the tests look for members in those sets. A hidden record stays in the table with id
 * -1, so presence is judged by page and not by table size. Style changes build on one another
 * within a table, so the order of the applyStyle calls is part of each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tables/control_ids.h"
#include "tables/control_table.h"

namespace tarvo {
namespace {

// Records without a caption are passed over. A hidden record keeps its caption, so the checks for
// absent captions hold only if pageRecordIndices leaves that record out.
std::set<std::string> captionsBuilt(const ControlTable& table, int32_t pageId) {
    std::set<std::string> captions;
    for (int i : table.pageRecordIndices(pageId))
        if (const char* c = table.record(i).caption()) captions.insert(c);
    return captions;
}

// The set folds equal ids into one, so count() gives 0 or 1 and a duplicate record would go
// unnoticed here; StyleIdsEachNameExactlyOneRecord counts the records themselves.
std::set<int32_t> idsBuilt(const ControlTable& table, int32_t pageId) {
    std::set<int32_t> ids;
    for (int i : table.pageRecordIndices(pageId)) ids.insert(table.record(i).controlId);
    return ids;
}

// A missing id is recorded as a failure and an empty point returned, because gtest's ASSERT macros
// cannot be used in a function that returns a value.
LinePoint positionOf(const ControlTable& table, int32_t controlId) {
    const auto found = table.findRecord(controlId);
    EXPECT_TRUE(found) << controlId;
    if (!found) return {};
    return {table.record(found->index).x, table.record(found->index).y};
}

void expectAt(const ControlTable& table, int32_t controlId, LinePoint expected) {
    const LinePoint p = positionOf(table, controlId);
    EXPECT_EQ(p.x, expected.x) << controlId;
    EXPECT_EQ(p.y, expected.y) << controlId;
}

// Where the main menu's output and system buttons stand in each style: AM
// style puts the system button where FM style has the output button.
constexpr LinePoint kFmOutputButton{169, 140};
// AM style shifts this button by 59 right and 24 up, from 110,164 to 169,140, and the output
// button by 20 right and 24 up, from 169,140 to 189,116.
constexpr LinePoint kFmSystemButton{110, 164};
constexpr LinePoint kAmOutputButton{189, 116};
constexpr LinePoint kAmSystemButton = kFmOutputButton;

void expectFmButtons(const ControlTable& table) {
    expectAt(table, page_id::Output, kFmOutputButton);
    expectAt(table, page_id::System, kFmSystemButton);
}

void expectAmButtons(const ControlTable& table) {
    expectAt(table, page_id::System, kAmSystemButton);
    expectAt(table, page_id::Output, kAmOutputButton);
}

// The FM panel after AM style: the buttons back in place, the FM controls
// and the encoding page there, the AM controls hidden.
void expectFmPanel(const ControlTable& table) {
    expectFmButtons(table);
    EXPECT_TRUE(idsBuilt(table, page_id::Output).count(control_id::Bs412OnOff));
    EXPECT_FALSE(idsBuilt(table, page_id::Output).count(control_id::Polarity));
    EXPECT_TRUE(idsBuilt(table, page_id::MainMenu).count(page_id::Encoding));
}

// Each list is the shown one in its own style and the hidden one in the other, so a caption put in
// both would fail both cases.
const std::vector<std::string> kFmOutput{"ITU BS-412 Multiplex", "Power Limiter", "De-emphasis"};
const std::vector<std::string> kAmOutput{"Asym Mod", "Tilt EQ", "Tilt Freq", "LPF Freq", "Polarity"};

// The lists are held by pointer and must outlive the registered cases, which their static storage
// ensures.
struct OutputPageCase {
    const char* name;
    int32_t style;
    const std::vector<std::string>* shown;
    const std::vector<std::string>* hidden;
    bool bs412Built;
};

class OutputPage : public ::testing::TestWithParam<OutputPageCase> {};

TEST_P(OutputPage, HasTheControlsOfTheStyleOnly) {
    const OutputPageCase& c = GetParam();
    ControlTable table;
    table.applyStyle(c.style);
    const auto captions = captionsBuilt(table, page_id::Output);
    for (const auto& caption : *c.shown) EXPECT_TRUE(captions.count(caption)) << caption;
    for (const auto& caption : *c.hidden) EXPECT_FALSE(captions.count(caption)) << caption;
    EXPECT_EQ(idsBuilt(table, page_id::Output).count(control_id::Bs412OnOff) == 1, c.bs412Built);
    EXPECT_EQ(table.style(), c.style);
}

// The name function puts Fm or Am in place of gtest's running index; names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Styles, OutputPage,
                         ::testing::Values(OutputPageCase{"Fm", StyleFm, &kFmOutput, &kAmOutput, true},
                                           OutputPageCase{"Am", StyleAm, &kAmOutput, &kFmOutput, false}),
                         [](const ::testing::TestParamInfo<OutputPageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ApplyStyle, AmStyleHidesTheFmOnlyControlsOfTheOtherPages) {
    ControlTable table;
    table.applyStyle(StyleAm);
    EXPECT_FALSE(idsBuilt(table, page_id::MainMenu).count(page_id::Encoding));
    EXPECT_FALSE(idsBuilt(table, page_id::Input).count(control_id::PreEmphasis));
    EXPECT_FALSE(idsBuilt(table, page_id::Clippers).count(control_id::ClipperSilk));
    EXPECT_FALSE(idsBuilt(table, page_id::Clippers).count(control_id::CompositeDrive));
    // A control that AM style leaves alone, so hiding too much fails as well.
    EXPECT_TRUE(idsBuilt(table, page_id::LimitersCrossover).count(control_id::HfEq));
}

TEST(ApplyStyle, HiddenRecordsKeepTheirPlace) {
    ControlTable table;
    // The index is taken before the style is applied: afterwards the record's id is -1 and no
    // longer tells which control it was.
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
    expectFmButtons(table);

    table.applyStyle(StyleAm);
    expectAmButtons(table);

    // Applying AM a second time must not shift the buttons again or take their moved places for
    // the original ones.
    table.applyStyle(StyleAm);
    expectAmButtons(table);
    EXPECT_EQ(idsBuilt(table, 609), (std::set<int32_t>{605, 606, 607, 608, 603, 602}));

    table.applyStyle(StyleFm);
    expectFmButtons(table);
    EXPECT_EQ(idsBuilt(table, 609), (std::set<int32_t>{605, 606, 604, 607, 608, 603, 602}));
    // Back in FM style every record has its constant id at its constant index, except the six ids
    // listed, which FM style hides and which read -1.
    for (int i = 0; i < table.size(); ++i)
        EXPECT_EQ(table.record(i).controlId,
                  kControlRecords[i].controlId == 1354 || kControlRecords[i].controlId == 438 ||
                          kControlRecords[i].controlId == 427 || kControlRecords[i].controlId == 428 ||
                          kControlRecords[i].controlId == 431 || kControlRecords[i].controlId == 439
                      ? -1
                      : kControlRecords[i].controlId)
            << i;
}

// FM style was not applied before, so the places and ids it restores cannot come from an earlier
// FM call.
TEST(ApplyStyle, FirstStyleAmFromNoStyle) {
    ControlTable table;
    table.applyStyle(StyleAm);
    expectAt(table, page_id::System, kAmSystemButton);
    EXPECT_TRUE(idsBuilt(table, page_id::Output).count(control_id::Polarity)); // the AM controls were never hidden
    table.applyStyle(StyleFm);
    expectFmPanel(table);
}

TEST(ApplyStyle, AnotherValueOnlyStoresTheStyle) {
    ControlTable table;
    table.applyStyle(StyleAm);
    // A value that is neither style leaves the table as AM style made it: buttons moved, FM
    // controls hidden.
    table.applyStyle(7);
    EXPECT_EQ(table.style(), 7);
    expectAt(table, page_id::System, kAmSystemButton);
    EXPECT_FALSE(idsBuilt(table, page_id::Output).count(control_id::Bs412OnOff));

    // An unknown style in between neither loses the FM controls nor
    // takes the moved positions for the buttons' own.
    table.applyStyle(StyleAm);
    expectAt(table, page_id::System, kAmSystemButton);
    table.applyStyle(kNoStyle);
    table.applyStyle(StyleFm);
    expectFmPanel(table);
}

// Hiding writes -1 into a table's own records. If it reached kControlRecords, a table made later
// would start without its FM controls. As no constant id is -1, that value can only mean hidden.
TEST(ApplyStyle, TablesAreIndependentAndTheConstantsStay) {
    ControlTable am;
    am.applyStyle(StyleAm);
    ControlTable fresh;
    EXPECT_TRUE(idsBuilt(fresh, page_id::MainMenu).count(page_id::Encoding));
    expectAt(fresh, page_id::System, kFmSystemButton);
    for (const ControlRecord& r : kControlRecords) EXPECT_NE(r.controlId, -1);
}

TEST(ApplyStyle, StyleIdsEachNameExactlyOneRecord) {
    ControlTable table;
    // Counts over the whole table, whatever the page, since the style lists name a control by id
    // alone and an id used twice would be ambiguous.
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
