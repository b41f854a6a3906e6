/*
 * Checks the lists of value labels that knobs and selectors show, from the stored texts up to the
 * label of a single record. kLists holds the expected lists and serves two tests: one compares
 * counts and sampled texts, the other makes sure that kLists and LabelIndex name the same
 * controls. Further tests set a record's label count against its list, look at how lists lie in
 * the flat table, and follow valueLabelOf through bounds, widget types and hidden records. Tests
 * that need records make their own ControlTable, so a style set in one does not reach another.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tables/control_ids.h"
#include "tables/control_table.h"
#include "tables/label_index.h"
#include "tables/value_label_table.h"

namespace tarvo {
namespace {

// One list and the controls that share it. The map holds samples only; the count covers the
// positions it leaves out.
struct ListCase {
    std::vector<int32_t> controls;        // every control that shows this list
    size_t count;                         // labels the list holds
    std::map<size_t, std::string> labels; // position -> text; first and last included
};

// A std::string, so that the literals around it can be joined with +. It must stay above kLists,
// whose initialiser reads it: objects in one source file are constructed in the order of their
// definitions.
const std::string kMicro = "\xB5";

// The samples sit at the ends, at the first step and around zero, where sign and rounding change.
// 403 runs from -18 to +12 dB in 150 steps of 0.2 dB, so position 90 is 0.0dB. 408 spreads 8.25 V
// over 254 steps of about 0.0325 V, so position 126 is 1.25 + 4.09, written 5.34V.
const ListCase kLists[] = {
    {{403, 404}, 151, {{0, "-18.0dB"}, {1, "-17.8dB"}, {90, "0.0dB"}, {91, "+0.2dB"}, {150, "+12.0dB"}}},
    {{434}, 31, {{0, "-9.0dB"}, {17, "-0.5dB"}, {18, "0.0dB"}, {19, "+0.5dB"}, {30, "+6.0dB"}}},
    {{405, 406},
     221,
     {{0, "0.0dBu\r\n-22.0dBFS"},
      {1, "0.1dBu\r\n-21.9dBFS"},
      {105, "10.5dBu\r\n-11.5dBFS"},
      {220, "22.0dBu\r\n0.0dBFS"}}},
    {{401}, 2, {{0, "Analog"}, {1, "AES/EBU"}}},
    {{412, 411}, 3, {{0, "Off"}, {1, "50" + kMicro + "S"}, {2, "75" + kMicro + "S"}}},
    {{425}, 5, {{0, "Stereo"}, {1, "Mono L"}, {2, "Mono R"}, {3, "Mono L+R"}, {4, "Swap L/R"}}},
    {{437, 1667, 1675, 1751, 1757, 1766, 1772, 1811, 1831, 1851, 1871, 1911},
     8,
     {{0, "OFF"}, {1, "1"}, {3, "3"}, {7, "7"}}},
    {{429}, 6, {{0, "OUT"}, {1, "20Hz"}, {2, "30Hz"}, {5, "60Hz"}}},
    {{436}, 2, {{0, "Engage"}, {1, "Bypass"}}},
    {{438}, 51, {{0, "100%"}, {1, "101%"}, {50, "150%"}}},
    {{427}, 11, {{0, "None"}, {1, "1"}, {10, "10"}}},
    {{428}, 11, {{0, "5Hz"}, {1, "10Hz"}, {10, "55Hz"}}},
    {{431}, 3, {{0, "4kHz"}, {1, "6kHz"}, {2, "10kHz"}}},
    {{439}, 2, {{0, "Normal"}, {1, "Invert"}}},
    {{433}, 2, {{0, "ON"}, {1, "OFF"}}},
    {{435},
     37,
     {{0, "0.0dB"},
      {1, "+0.25dB"},
      {2, "+0.5dB"},
      {3, "+0.75dB"},
      {4, "+1.0dB"},
      {5, "+1.25dB"},
      {10, "+2.5dB"},
      {35, "+8.75dB"},
      {36, "+9.0dB"}}},
    {{407}, 21, {{0, "-20.0dB"}, {19, "-1.0dB"}, {20, "0.0dB"}}},
    {{408, 421},
     255,
     {{0, "1.25V"},
      {1, "1.28V"},
      {2, "1.31V"},
      {126, "5.34V"},
      {127, "5.37V"},
      {128, "5.41V"},
      {251, "9.40V"},
      {252, "9.43V"},
      {253, "9.47V"},
      {254, "9.50V"}}},
    {{418}, 4, {{0, "Stereo"}, {1, "-3dB"}, {2, "-6dB"}, {3, "Mono"}}},
    {{409}, 62, {{0, "Off"}, {1, "6.0%"}, {2, "6.1%"}, {40, "9.9%"}, {61, "12.0%"}}},
    {{410}, 33, {{0, "-32.0deg"}, {15, "-2.0deg"}, {16, "0.0deg"}, {17, "2.0deg"}, {32, "32.0deg"}}},
    {{420}, 2, {{0, "Enabled"}, {1, "Disabled"}}},
    {{424}, 3, {{0, "9600"}, {1, "19200"}, {2, "57600"}}},
    {{1662}, 19, {{0, "-12.0dB"}, {12, "0.0dB"}, {13, "+1.0dB"}, {18, "+6.0dB"}}},
    {{1664, 1665, 1748, 1749, 1763, 1764, 1803, 1804, 1823, 1824, 1843, 1844, 1863, 1864, 1903, 1904},
     15,
     {{0, "0"}, {1, "0.5"}, {2, "1"}, {3, "1.5"}, {13, "6.5"}, {14, "7"}}},
    {{1670, 1754, 1769}, 4, {{0, "FREEZE"}, {1, "SLOW"}, {2, "MED"}, {3, "FAST"}}},
    {{1669, 1753, 1768}, 3, {{0, "-5.0dB"}, {1, "-10.0dB"}, {2, "-15.0dB"}}},
    {{1746, 1761, 1781, 1782, 1801, 1821, 1841, 1861, 1901},
     25,
     {{0, "-6.0dB"}, {11, "-0.5dB"}, {12, "0.0dB"}, {13, "+0.5dB"}, {24, "+6.0dB"}}},
    {{1791, 1792, 1793}, 25, {{0, "0.0dB"}, {1, "0.5dB"}, {24, "12.0dB"}}},
    {{1684, 1943}, 17, {{0, "0"}, {7, "7"}, {16, "16"}}},
    {{1354}, 10, {{0, "0"}, {1, "2"}, {9, "18"}}},
    {{1805, 1825, 1845, 1865, 1905, 1927},
     33,
     {{0, "6.0dB"}, {1, "5.5dB"}, {12, "0.0dB"}, {13, "-0.5dB"}, {32, "-10.0dB"}}},
    {{1921, 1922, 1923, 1924, 1926, 1941},
     121,
     {{0, "-6.0dB"}, {1, "-5.9dB"}, {59, "-0.1dB"}, {60, "0.0dB"}, {61, "+0.1dB"}, {120, "+6.0dB"}}},
    {{1961}, 41, {{0, "0.0dB"}, {1, "+0.1dB"}, {40, "+4.0dB"}}},
};

TEST(ValueLabels, EveryListHasItsCountAndTexts) {
    for (const auto& list : kLists) {
        for (int32_t id : list.controls) {
            SCOPED_TRACE("control " + std::to_string(id));
            const auto labels = labelsOf(id);
            const auto texts = labelTextsOf(id);
            // Both sizes are asserted before the sampled positions are used as indexes; a short
            // list ends the test here instead of being read past its end.
            ASSERT_EQ(labels.size(), list.count);
            ASSERT_EQ(texts.size(), list.count);
            for (const auto& [position, text] : list.labels) {
                EXPECT_EQ(labels[position], text) << "position " << position;
                EXPECT_EQ(texts[position], labels[position].c_str()) << "position " << position;
            }
        }
    }
}

// Comparing whole sets catches a mismatch in either direction, an indexed control without an
// expected list as well as a listed control without an index row. Sets hide repeats, so the row
// count and the count of distinct ids are both held at 89, which rules out an id indexed twice.
TEST(ValueLabels, TheListsCoverExactlyTheIndexedControls) {
    std::set<int32_t> listed;
    for (const auto& list : kLists) listed.insert(list.controls.begin(), list.controls.end());
    std::set<int32_t> indexed;
    for (const LabelIndexEntry& e : LabelIndex) indexed.insert(e.controlId);
    EXPECT_EQ(LabelIndex.size(), 89u);
    EXPECT_EQ(indexed.size(), 89u);
    EXPECT_EQ(listed, indexed);
}

TEST(ValueLabels, EachControlShowsAsManyLabelsAsItHasPositions) {
    ControlTable table;
    for (const LabelIndexEntry& e : LabelIndex) {
        const auto found = table.findRecord(e.controlId);
        ASSERT_TRUE(found) << e.controlId;
        const ControlRecord& r = table.record(found->index);
        ASSERT_TRUE(r.is(WidgetType::Knob) || r.is(WidgetType::Selector)) << e.controlId;
        const size_t shown = static_cast<size_t>(labelCountOf(r));
        const size_t held = labelsOf(e.controlId).size();
        // Two controls show fewer labels than their list holds. 437 shows 4 of 8, and 1943 shows 8
        // of the 17 labels it shares with 1684. For the other controls a difference means that the
        // record and its list have drifted apart.
        if (e.controlId == 437)
            EXPECT_EQ(shown, 4u);
        else if (e.controlId == 1943)
            EXPECT_EQ(shown, 8u);
        else
            EXPECT_EQ(shown, held) << e.controlId;
        // This limit holds for the two exceptions as well: more positions than labels would leave
        // a position without text.
        EXPECT_LE(shown, held) << e.controlId;
    }
}

// Works from the records towards the labels, the reverse of the test above, so a knob or selector
// added without a list is caught here.
TEST(ValueLabels, EveryKnobAndSelectorWithLabelsIsIndexed) {
    for (const ControlRecord& r : kControlRecords) {
        if (r.is(WidgetType::Knob) || r.is(WidgetType::Selector)) {
            EXPECT_FALSE(labelsOf(r.controlId).empty()) << r.controlId;
        }
    }
}

// The label is the four bytes '5', '0', 0xB5 and 'S'. In UTF-8 the sign would take two bytes and
// the size would be 5.
TEST(ValueLabels, MicroSignIsOneWindows1252Byte) {
    const auto labels = labelsOf(412);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].size(), 4u);
    // Where char is signed, 0xB5 reads as -75 and would not equal 181, hence the cast.
    EXPECT_EQ(static_cast<unsigned char>(labels[1][2]), 0xB5);
}

// Compares addresses, not texts: controls with the same list must get the same memory inside the
// flat table and not a copy each.
TEST(ValueLabels, ListsShareTheFlatTable) {
    const auto flat = valueLabelTable();
    const auto a = labelsOf(1664);
    const auto b = labelsOf(1904);
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(labelsOf(1684).data(), labelsOf(1943).data());
    EXPECT_GE(a.data(), flat.data());
    EXPECT_LE(a.data() + a.size(), flat.data() + flat.size());
    EXPECT_EQ(a.data(), flat.data() + labelListStart(LabelList::Halves));
    // The lengths of the ruled lists must add up to the whole table, so a label that no rule
    // covers changes the result.
    size_t total = 0;
    for (const LabelListRule& rule : kLabelListRules) total += labelList(rule.list).size();
    EXPECT_EQ(total, flat.size());
    // Ids without a list give an empty result, which callers can test for without a separate
    // lookup.
    EXPECT_TRUE(labelsOf(1999).empty());
    EXPECT_TRUE(labelsOf(-1).empty());
}

// The position of a rule equals the numeric value of its list, so two swapped rows or a list added
// out of order fail here.
TEST(ValueLabels, RulesAreInListOrder) {
    for (int i = 0; i < kLabelListCount; ++i)
        EXPECT_EQ(static_cast<int>(kLabelListRules[static_cast<size_t>(i)].list), i);
}

// One number in hundredths, so 950 stands for 9.50. minDecimals is a lower limit on the decimals,
// and plus asks for a sign on positive numbers.
struct FormatCase {
    int64_t hundredths;
    int minDecimals;
    bool plus;
    const char* expected;
};

// Decimals grow beyond the minimum only when the value needs them: 25 with a minimum of 1 becomes
// +0.25, while 50 with a minimum of 0 becomes 0.5. Zero gets no sign even when plus is set. -5
// must keep its minus although its whole part is 0.
TEST(ValueLabels, NumbersAreWrittenWithTheFewestDecimalsAllowed) {
    const FormatCase cases[] = {
        {0, 1, true, "0.0"},     {25, 1, true, "+0.25"},     {-25, 1, true, "-0.25"}, {50, 0, false, "0.5"},
        {100, 0, false, "1"},    {-1000, 1, false, "-10.0"}, {950, 2, false, "9.50"}, {5, 0, true, "+0.05"},
        {-5, 1, false, "-0.05"}, {1200, 1, true, "+12.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatHundredths(c.hundredths, c.minDecimals, c.plus), c.expected) << c.hundredths;
}

struct LabelOfCase {
    int32_t controlId;
    int32_t position;
    const char* expected; // null: no label
};

// The limit is the number of positions of the record, not the length of its list, which is why 437
// ends at 3 and 1943 at 7. 422 and 727 appear in no list of kLists and still answer with No or
// Yes.
TEST(ValueLabels, ValueLabelOfARecord) {
    const LabelOfCase cases[] = {
        {1662, 0, "-12.0dB"}, {1662, 18, "+6.0dB"}, {1662, 19, nullptr}, {1662, -1, nullptr}, {437, 3, "3"},
        {437, 4, nullptr}, // the selector has four choices of the eight labels
        {1943, 7, "7"},       {1943, 8, nullptr},   {418, 3, "Mono"},    {418, 4, nullptr}, // a value beyond the last choice
        {422, 0, "No"},       {422, 1, "Yes"},      {422, 2, nullptr},                      // check box
        {727, 1, "Yes"},      {612, 0, nullptr},    {417, 3, nullptr},   {450, 0, nullptr},
    };
    ControlTable table;
    for (const auto& c : cases) {
        const auto found = table.findRecord(c.controlId);
        ASSERT_TRUE(found) << c.controlId;
        const char* label = valueLabelOf(table, found->index, c.position);
        if (c.expected)
            EXPECT_STREQ(label, c.expected) << c.controlId << " at " << c.position;
        else
            EXPECT_EQ(label, nullptr) << c.controlId << " at " << c.position;
    }
    // Record indexes just outside both ends, -1 and size(), must give null like a position without
    // a label.
    EXPECT_EQ(valueLabelOf(table, -1, 0), nullptr);
    EXPECT_EQ(valueLabelOf(table, table.size(), 0), nullptr);
}

// The same record and position are asked twice, so only the style can change the answer. The index
// found at first is used after both style changes, so applying a style must leave records in their
// places.
TEST(ValueLabels, AHiddenRecordShowsNoLabel) {
    ControlTable table;
    const auto tilt = table.findRecord(control_id::TiltEq);
    ASSERT_TRUE(tilt);
    table.applyStyle(StyleFm);
    EXPECT_EQ(valueLabelOf(table, tilt->index, 1), nullptr);
    table.applyStyle(StyleAm);
    EXPECT_STREQ(valueLabelOf(table, tilt->index, 1), "1");
}

} // namespace
} // namespace tarvo
