/*
 * Follows a printout from panel values to the calls made on a print target. Collectors turn panel
 * and version data into rows, layoutSheet places these in titled boxes of three columns, and
 * printRows sends the resulting items to a target. Rows are added last first, because addRow puts
 * each one in front and settles group titles as it goes. The tests check each stage alone, with
 * rows built by hand, a panel over a link without a unit, and a target that records its calls.
 */
#include "printing/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "documents/document_ui.h"
#include "documents/file_preset.h"
#include "printing/print_document.h"
#include "printing/print_rows.h"
#include "support/fake_document_ui.h"
#include "link/link.h"
#include "panel/panel.h"
#include "tables/style_lists.h"
#include "tables/control_ids.h"

namespace tarvo {
namespace {

using testing::FakeDocumentUi;

// The rows as (caption, group title, value) in printed order.
using RowTriple = std::vector<std::string>;
// Flattens rows into plain string lists, which compare and print easily in a failed check.
std::vector<RowTriple> triples(const PrintRows& rows) {
    std::vector<RowTriple> out;
    for (const PrintRow& r : rows) out.push_back({r.caption, r.groupTitle, r.value});
    return out;
}

// Rows given in printed order, added the way the collectors add them (last first).
PrintRows rowsOf(const std::vector<RowTriple>& printed) {
    PrintRows rows;
    // Walks backwards because addRow inserts at the front; the result then reads in the order
    // given.
    for (auto it = printed.rbegin(); it != printed.rend(); ++it) addRow(rows, (*it)[0], (*it)[1], (*it)[2]);
    return rows;
}

// ---- addRow --------------------------------------------------------------------------

TEST(PrintRowsTest, AddRowShowsEachRunsTitleOnlyOnItsFirstRow) {
    struct Case {
        const char* what;
        // A title is kept on the first row of a run of equal titles and blanked on the rest. Only
        // neighbours count, so OUT, Encoding, OUT keeps all three.
        std::vector<std::string> titles;   // in printed order
        std::vector<std::string> expected; // the titles kept
    };
    const Case cases[] = {
        {"one run", {"IN", "IN", "IN"}, {"IN", "", ""}},
        {"two runs", {"IN", "IN", "OUT", "OUT"}, {"IN", "", "OUT", ""}},
        {"a title coming back opens a new group", {"OUT", "Encoding", "OUT"}, {"OUT", "Encoding", "OUT"}},
        {"rows without title", {"", "IN", "", "IN"}, {"", "IN", "", "IN"}},
        {"single", {"Version"}, {"Version"}},
    };
    for (const Case& c : cases) {
        std::vector<RowTriple> printed;
        for (const std::string& t : c.titles) printed.push_back({"c", t, "v"});
        const PrintRows rows = rowsOf(printed);
        std::vector<std::string> got;
        for (const PrintRow& r : rows) got.push_back(r.groupTitle);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(PrintRowsTest, AddRowPutsTheRowInFrontAndCutsLongTexts) {
    PrintRows rows;
    addRow(rows, "second", "G", "2");
    // Sixty characters exceed every limit: caption and title are cut to 49, the value to 51. Added
    // second, the row still comes out at index 0.
    addRow(rows, std::string(60, 'c'), std::string(60, 'g'), std::string(60, 'v'));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].caption, std::string(49, 'c'));
    EXPECT_EQ(rows[0].groupTitle, std::string(49, 'g'));
    EXPECT_EQ(rows[0].value, std::string(51, 'v'));
    EXPECT_EQ(triples(rows)[1], (RowTriple{"second", "G", "2"}));
}

// ---- layoutSheet ---------------------------------------------------------------------

struct Placed {
    int x, y;
    std::string text;
    SheetFont font;
    SheetAlign align;
    bool opaque;
    bool operator==(const Placed&) const = default;
};

// Keeps the order of the items, so comparing the result also checks the drawing order.
std::vector<Placed> textsOf(const SheetLayout& sheet) {
    std::vector<Placed> out;
    for (const SheetItem& i : sheet.items)
        if (i.kind == SheetItem::Kind::Text) out.push_back({i.x, i.y, i.text, i.font, i.align, i.opaque});
    return out;
}
std::vector<std::vector<SheetPoint>> linesOf(const SheetLayout& sheet) {
    std::vector<std::vector<SheetPoint>> out;
    for (const SheetItem& i : sheet.items)
        if (i.kind == SheetItem::Kind::Line) out.push_back(i.points);
    return out;
}

using P = std::vector<SheetPoint>;
// A box is drawn in two strokes. This is the upper edge, made when the group starts and its height
// is not yet needed.
P topLine(int y) { return {{800, y}, {7700, y}}; }
// The second stroke runs down the right side, along the bottom and up the left side, and needs the
// bottom of the group's last line.
P closing(int top, int bottom) { return {{7700, top}, {7700, bottom}, {800, bottom}, {800, top}}; }
// Five points, the last equal to the first, so the frame closes.
const P kBorder{{150, 150}, {8350, 150}, {8350, 10850}, {150, 10850}, {150, 150}};

TEST(PrintLayoutTest, BoxesAndRowsFollowTheGroupsAndColumns) {
    struct Case {
        const char* what;
        std::vector<int> groupSizes;
        std::vector<P> lines; // after the border
        std::vector<int> titleY;
        std::vector<int> rowY; // per row, in order
        int lastBoxEnd;
    };
    const Case cases[] = {
        {"one group of four: a second line, 100 for the part line and 100 more",
         {4},
         {topLine(800), closing(800, 1145)},
         {730},
         {895, 895, 895, 1010},
         1145},
        {"a group ending at the third column gets no extra 100 before the next box",
         {3, 1},
         {topLine(800), closing(800, 1045), topLine(1245), closing(1245, 1475)},
         {730, 1175},
         {895, 895, 895, 1340},
         1475},
        {"a group ending in the second column gets the extra 100",
         {2, 1},
         {topLine(800), closing(800, 1030), topLine(1230), closing(1230, 1460)},
         {730, 1160},
         {895, 895, 1325},
         1460},
        {"exactly three rows", {3}, {topLine(800), closing(800, 1045)}, {730}, {895, 895, 895}, 1045},
    };
    for (const Case& c : cases) {
        // Captions and values carry group and row number, such as C01 and V01, so a misplaced text
        // can be recognised.
        std::vector<RowTriple> printed;
        for (size_t g = 0; g < c.groupSizes.size(); ++g)
            for (int r = 0; r < c.groupSizes[g]; ++r)
                printed.push_back({"C" + std::to_string(g) + std::to_string(r), "G" + std::to_string(g),
                                   "V" + std::to_string(g) + std::to_string(r)});
        const SheetLayout sheet = layoutSheet("Title", rowsOf(printed));

        std::vector<P> expectedLines{kBorder};
        expectedLines.insert(expectedLines.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(linesOf(sheet), expectedLines) << c.what;
        EXPECT_EQ(sheet.items.front().kind, SheetItem::Kind::Line) << "the border comes first";

        const std::vector<Placed> texts = textsOf(sheet);
        ASSERT_FALSE(texts.empty());
        // The title is centred on x 4250, halfway between the border's sides at 150 and 8350.
        EXPECT_EQ(texts[0], (Placed{4250, 400, "Title", SheetFont::DocumentTitle, SheetAlign::Centre, false}));
        std::vector<Placed> expected{texts[0]};
        // Runs on across groups, since rowY lists the rows of the whole sheet, while r starts
        // again at 0 and picks the column.
        size_t row = 0;
        for (size_t g = 0; g < c.groupSizes.size(); ++g) {
            // The title has a space on both sides and is opaque, unlike the other texts, so that
            // it can interrupt the box's top line.
            expected.push_back(
                {880, c.titleY[g], " G" + std::to_string(g) + " ", SheetFont::GroupTitle, SheetAlign::Left, true});
            for (int r = 0; r < c.groupSizes[g]; ++r, ++row) {
                // Three columns, 1670 apart. Captions end at 2520, 4190 and 5860, and values start
                // 100 to the right of them, so each pair meets at a fixed gap whatever its length.
                const int col = r % 3;
                const std::string tag = std::to_string(g) + std::to_string(r);
                expected.push_back(
                    {2520 + 1670 * col, c.rowY[row], "C" + tag, SheetFont::Caption, SheetAlign::Right, false});
                expected.push_back(
                    {2620 + 1670 * col, c.rowY[row], "V" + tag, SheetFont::Value, SheetAlign::Left, false});
            }
        }
        EXPECT_EQ(texts, expected) << c.what;
        EXPECT_EQ(sheet.lastRowY, c.rowY.back()) << c.what;
        EXPECT_EQ(sheet.lastBoxEnd, c.lastBoxEnd) << c.what;
    }
}

TEST(PrintLayoutTest, EmptyRowsGiveBorderAndTitleOnly) {
    const SheetLayout sheet = layoutSheet("System Attributes", {});
    EXPECT_EQ(linesOf(sheet), std::vector<P>{kBorder});
    ASSERT_EQ(textsOf(sheet).size(), 1u);
    // No box was drawn, so the end stays at 0 and not at the first box's top of 800.
    EXPECT_EQ(sheet.lastBoxEnd, 0);
}

TEST(PrintLayoutTest, FontsAreTheFourOfThePrintout) {
    struct Case {
        SheetFont font;
        bool black;
        int height;
        int weight;
    };
    const Case cases[] = {{SheetFont::Value, false, 100, 400},
                          {SheetFont::Caption, false, 100, 700},
                          {SheetFont::GroupTitle, true, 140, 400},
                          {SheetFont::DocumentTitle, true, 220, 400}};
    for (const Case& c : cases) {
        // GroupTitle and DocumentTitle use the black face at weight 400; Value and Caption share
        // one size and differ in weight.
        const SheetFontSpec s = sheetFontSpec(c.font);
        EXPECT_EQ(s.black, c.black);
        EXPECT_EQ(s.height, c.height);
        EXPECT_EQ(s.weight, c.weight);
    }
}

// ---- rows from the panel ---------------------------------------------------------------

// A panel over a link whose thread runs without a unit: values set through
// the panel stay in the link's cells.
class PrintRowsPanel : public ::testing::Test {
protected:
    // The thread has to run before a test sets values, and it is stopped in the destructor's body,
    // while panel and link still exist.
    PrintRowsPanel() { link.startThread(); }
    ~PrintRowsPanel() override { link.stopThread(); }

    // The group titles in printed order with the captions of each group.
    static std::vector<std::pair<std::string, std::vector<std::string>>> groups(const PrintRows& rows) {
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        for (const PrintRow& r : rows) {
            // Relies on addRow leaving a title on the first row of a run only: a title opens a
            // group and a blank one continues it. The test for an empty list keeps back() valid
            // when the very first row has no title.
            if (!r.groupTitle.empty() || out.empty()) out.push_back({r.groupTitle, {}});
            out.back().second.push_back(r.caption);
        }
        return out;
    }
    // Returns the first row with the caption, or null if there is none. Captions such as "Left"
    // occur more than once, and the pointer is good only as long as the rows are.
    static const PrintRow* find(const PrintRows& rows, const std::string& caption) {
        for (const PrintRow& r : rows)
            if (r.caption == caption) return &r;
        return nullptr;
    }

    // Declared before the panel, which takes its address, so it is built first and destroyed last.
    Link link;
    Panel panel{&link};
    FakeDocumentUi ui;
};

TEST_F(PrintRowsPanel, PresetPrintoutHasFourteenBoxesFromWidebandAgcToClippers) {
    panel.applyStyle(StyleFm);
    const PrintRows rows = presetRows(panel, ui);
    EXPECT_EQ(rows.size(), 61u);
    const auto g = groups(rows);
    ASSERT_EQ(g.size(), 14u);
    EXPECT_EQ(g.front().first, "Wideband AGC");
    // Stops the test before the iterator arithmetic below would pass the end of a shorter group.
    ASSERT_GE(g.front().second.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(g.front().second.begin(), g.front().second.begin() + 3),
              (std::vector<std::string>{"AGC Drive", "Attack", "Release"}));
    EXPECT_EQ(g.back().first, "Clippers");
    EXPECT_NE(find(rows, "Clipper Silk"), nullptr);
    EXPECT_NE(find(rows, "Composite Drive"), nullptr);

    const SheetLayout sheet = layoutSheet("P", rows);
    EXPECT_EQ(sheet.lastRowY, 8010);
    // The last box ends 135 below the last row at 8010, as for any box whose last line is not
    // full.
    EXPECT_EQ(sheet.lastBoxEnd, 8145);
}

TEST_F(PrintRowsPanel, SystemPrintoutGroupsEndWithVersion) {
    panel.applyStyle(StyleFm);
    const PrintRows rows = systemRows(panel, UnitVersion{}, ui);
    using G = std::vector<std::pair<std::string, std::vector<std::string>>>;
    // OUT is listed twice because the Encoding rows lie between its two runs, so addRow opens a
    // new group for the second.
    const G expected{
        {"IN",
         {"Left", "Right", "Master Drive", "Input Source", "Pre-emphasis", "Phase Rot.", "HP Filter", "Input Mode",
          "Invert Both"}},
        {"OUT", {"Left", "Right", "De-emphasis"}},
        {"Encoding", {"Output #1", "Output #2", "SCA  Level", "Pilot  Injection", "Pilot  Phase", "Separation"}},
        {"OUT", {"BS-412", "Power Limiter"}},
        {"System", {"Port Baud"}},
        {"Schedule", {"Current State"}},
        {"Wideband AGC", {"Wideband AGC"}},
        {"Version", {"Style", "Release", "BIOS", "Loadset"}},
    };
    EXPECT_EQ(groups(rows), expected);
    // The same spacing carried through eight boxes: the last one, Version, has its top edge at
    // 4200. Its four rows need lines at 4295 and 4410, and 4410 + 135 = 4545.
    EXPECT_EQ(layoutSheet(kSystemDocumentTitle, rows).lastBoxEnd, 4545);
}

TEST_F(PrintRowsPanel, AmStyleDropsTheControlsItHides) {
    panel.applyStyle(StyleAm);
    const PrintRows preset = presetRows(panel, ui);
    // Rows of hidden controls must be missing altogether, not printed with an empty value.
    for (const char* gone : {"Clipper Silk", "Composite Drive"}) EXPECT_EQ(find(preset, gone), nullptr) << gone;
    EXPECT_NE(find(preset, "Clipper Drive"), nullptr);

    const PrintRows system = systemRows(panel, UnitVersion{}, ui);
    for (const char* gone : {"Pre-emphasis", "De-emphasis", "BS-412", "Power Limiter"})
        EXPECT_EQ(find(system, gone), nullptr) << gone;
    EXPECT_NE(find(system, "Separation"), nullptr);
}

TEST_F(PrintRowsPanel, ValuesAreTheLabelsOfTheCurrentPositions) {
    panel.applyStyle(StyleFm);
    struct Case {
        int id;
        int position;
        const char* caption;
        const char* value;
        bool system;
    };
    const Case cases[] = {
        {control_id::WidebandAgcDrive, 0, "AGC Drive", "-12.0dB", false},
        {control_id::ClipperSilk, 7, "Clipper Silk", "7", false},
        {control_id::OutputLevelLeft, 220, "Left", "22.0dBu, 0.0dBFS", true}, // the first "Left" is 403's
        {control_id::PilotInjection, 0, "Pilot  Injection", "Off", true},
        {control_id::PortBaud, 2, "Port Baud", "57600", true},
        {control_id::InvertBoth, 1, "Invert Both", "Yes", true},
        {control_id::Bs412OnOff, 1, "BS-412", "OFF", true},
    };
    // Sets all positions before any rows are collected, so one preset and one system printout
    // serve the whole table.
    for (const Case& c : cases) ASSERT_EQ(panel.setValue(c.id, c.position), 0) << c.id;
    ASSERT_EQ(panel.setValue(control_id::InputGainLeft, 90), 0); // "0.0dB"

    const PrintRows preset = presetRows(panel, ui);
    const PrintRows system = systemRows(panel, UnitVersion{}, ui);
    for (const Case& c : cases) {
        const PrintRows& rows = c.system ? system : preset;
        // A caption can stand for several rows, "Left" for input and output alike, so all its
        // values are gathered and the expected one must be among them.
        std::vector<std::string> values;
        for (const PrintRow& r : rows)
            if (r.caption == c.caption) values.push_back(r.value);
        EXPECT_NE(std::find(values.begin(), values.end(), c.value), values.end()) << c.caption;
    }
    // The search stops at the first "Left", which belongs to the IN group, and so shows the input
    // gain and not the output level.
    EXPECT_EQ(find(system, "Left")->value, "0.0dB");
}

TEST_F(PrintRowsPanel, ValueBeyondTheLastChoicePrintsEmpty) {
    panel.applyStyle(StyleFm);
    // Goes to the link directly instead of through the panel. Position 9 lies beyond the choices 0
    // to 2, and the row must still appear, with an empty value.
    ASSERT_EQ(link.setValue(1, 24, 9), 0); // 424 has three choices
    const PrintRows rows = systemRows(panel, UnitVersion{}, ui);
    ASSERT_NE(find(rows, "Port Baud"), nullptr);
    EXPECT_EQ(find(rows, "Port Baud")->value, "");
}

TEST_F(PrintRowsPanel, VersionRowsShowTheReportedNumbers) {
    UnitVersion v;
    // BIOS comes from the first two bytes, Loadset from the fifth and sixth, Release from the last
    // three. Middle and minor parts are padded to two digits, so 2 and 1 give 2.01, and 6, 0 and
    // 19 give 6.00.19.
    v.bytes = {2, 1, 0, 0, 4, 2, 6, 0, 19};
    v.style = "FM7.5";
    const PrintRows rows = systemRows(panel, v, ui);
    ASSERT_GE(rows.size(), 4u);
    const std::vector<RowTriple> all = triples(rows);
    // The version rows are the last four; the size check above keeps this subtraction inside the
    // list.
    const std::vector<RowTriple> last(all.end() - 4, all.end());
    EXPECT_EQ(
        last,
        (std::vector<RowTriple>{
            {"Style", "Version", "FM7.5"}, {"Release", "", "6.00.19"}, {"BIOS", "", "2.01"}, {"Loadset", "", "4.02"}}));
    // Without a version report the link gives zeros and no style.
    const UnitVersion none = unitVersionOf(&link);
    EXPECT_EQ(none.bytes, (std::array<uint8_t, 9>{}));
    EXPECT_EQ(none.style, "");
}

TEST_F(PrintRowsPanel, ProgressCountsTheListEntriesAndClosesBeforePrinting) {
    struct Case {
        bool system;
        int entries;
    };
    // The FM preset printout has 61 rows, one for each entry. The system printout has 27, of which
    // 4 are version rows that are not counted, leaving 23.
    for (const Case c : {Case{false, 61}, Case{true, 23}}) {
        // A new one for each round, so that the counts of the first do not carry over.
        FakeDocumentUi progress;
        panel.applyStyle(StyleAm); // hidden ids still count as entries
        if (c.system)
            systemRows(panel, UnitVersion{}, progress);
        else
            presetRows(panel, progress);
        EXPECT_EQ(progress.progressTitle, "Print Progress");
        EXPECT_EQ(progress.progressText, "Preparing to print...");
        EXPECT_EQ(progress.progressRange, c.entries);
        EXPECT_EQ(progress.progressPosition, c.entries);
        EXPECT_FALSE(progress.progressOpen);
        // Progress must not move once the window is closed, so closing has to be the last step.
        EXPECT_EQ(progress.progressMovesWhileClosed, 0);
        EXPECT_TRUE(progress.shown.empty());
    }
}

TEST_F(PrintRowsPanel, PresetTitleIsTheFilesNameWhileOneIsHeld) {
    FilePreset file;
    EXPECT_EQ(presetDocumentTitle(&link, file), ""); // the link knows no preset list
    EXPECT_EQ(presetDocumentTitle(nullptr, file), "");
    // From now on the held file's name wins over whatever the link could supply.
    file.set("Morning Drive", "fm_5band");
    EXPECT_EQ(presetDocumentTitle(&link, file), "Morning Drive");
}

// ---- printRows -------------------------------------------------------------------------

class RecordingTarget final : public PrintTarget {
public:
    // Each step is recorded before its preset result is returned, so steps that fail appear in
    // calls as well.
    bool startDocument(const std::string& t) override {
        title = t;
        calls.push_back("startDocument");
        return docOk;
    }
    bool startPage() override {
        calls.push_back("startPage");
        return pageOk;
    }
    // Items are kept apart from calls, which therefore shows just the four framing steps in order.
    void draw(const SheetItem& item) override { drawn.push_back(item); }
    int endPage() override {
        calls.push_back("endPage");
        return endPageResult;
    }
    int endDocument() override {
        calls.push_back("endDocument");
        return endDocResult;
    }

    // The defaults let each step succeed. A test changes single results to make that step fail.
    bool docOk = true;
    bool pageOk = true;
    int endPageResult = 1;
    int endDocResult = 1;
    std::string title;
    std::vector<std::string> calls;
    std::vector<SheetItem> drawn;
};

TEST(PrintRowsOnTarget, EachFailingStepIsReportedAndPrintingGoesOn) {
    struct Case {
        bool docOk, pageOk;
        // The two end steps return numbers: 1 passes silently, while 0 and -1 are failures whose
        // number becomes part of the message.
        int endPage, endDoc;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {true, true, 1, 1, {}},
        {false, true, 1, 1, {"Failed to Start Document."}},
        {true, false, 1, 1, {"Failed to Start Page."}},
        {true, true, -1, 1, {"Failed to End Page -1."}},
        {true, true, 1, 0, {"Failed to End Document 0."}},
        {false,
         false,
         -1,
         -1,
         {"Failed to Start Document.", "Failed to Start Page.", "Failed to End Page -1.",
          "Failed to End Document -1."}},
    };
    for (const Case& c : cases) {
        RecordingTarget target;
        target.docOk = c.docOk;
        target.pageOk = c.pageOk;
        target.endPageResult = c.endPage;
        target.endDocResult = c.endDoc;
        FakeDocumentUi ui;
        PrintRows rows = rowsOf({{"Left", "IN", "0.0dB"}, {"Right", "IN", "+1.0dB"}});
        // Laid out before the rows are moved into printRows, since they must not be relied on
        // afterwards.
        const SheetLayout expected = layoutSheet("Doc", rows);
        printRows(target, std::move(rows), "Doc", ui);
        EXPECT_EQ(ui.texts(), c.messages);
        for (const auto& s : ui.shown) EXPECT_FALSE(s.question);
        // The same four calls are expected in each case, so even a failed startDocument does not
        // cut the sequence short.
        EXPECT_EQ(target.calls, (std::vector<std::string>{"startDocument", "startPage", "endPage", "endDocument"}));
        EXPECT_EQ(target.title, "Doc");
        // Equal sizes must be certain before the loop indexes both lists.
        ASSERT_EQ(target.drawn.size(), expected.items.size());
        for (size_t i = 0; i < expected.items.size(); ++i) {
            EXPECT_EQ(target.drawn[i].text, expected.items[i].text);
            EXPECT_EQ(target.drawn[i].points, expected.items[i].points);
        }
    }
}

} // namespace
} // namespace tarvo
