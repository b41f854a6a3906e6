/*
 * Checks the help texts from two sides. One test asks helpTextOf for a control id and a text
 * number and compares the answers with sampled strings, which must match to the letter. The other
 * walks HelpTable row by row and counts how many texts each id has. The tests share no state, so
 * either can fail alone.
 */
#include "tables/help_table.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarvo {
namespace {

// One lookup and its outcome; n counts from 0 within the texts of controlId.
struct HelpCase {
    int32_t controlId;
    int n;
    const char* expected; // null: no such text
};

// Both sides of the limits are tried: 1670 has five texts, so number 4 still answers while 5 and
// -1 must give null.
TEST(HelpTable, HelpTextsByNumber) {
    const HelpCase cases[] = {
        {1670, 0, "Return to Platform- what the Wide Band does when there is no audio"},
        {1670, 1, "Holds gain at current value when audio pauses"},
        {1670, 2, "After pause- moves band gain toward selected RTP value at slow speed"},
        {1670, 4, "After pause- moves band gain toward selected RTP value at fast speed"},
        {1670, 5, nullptr},
        {1670, -1, nullptr},
        {609, 0, "Return to Main Menu"},
        {609, 1, nullptr},
        {638, 0, ""},
        {437, 0, ""},
        {437, 1, "Turns phase rotator off"},
        {412, 1, "No pre-emphasis is applied to input signal (signal must be from a \"flat\" source)"},
        {412, 3, "75uS pre-amphasis is applied to the input signal (United States)"},
        {1943, 0, "Controls the texture of of the main clipper. Clockwise reduces artifacts on certain program"},
        {1781, 0, "Low Band Mix Level- postive numbers are higher levels into the next section"},
        {401, 0, "Procesor input Source- Analog or Digital (may be different audio sources)"},
        {433, 1, "Turns the ITU BS-412 limiter on and off"},
        {433, 2, nullptr},
        {424, 3, "Sets rear panel serial port to 57600- N81"},
        {658, 0, "Diplays All Internal System Version Numbers"},
        {700, 0, "View or change the current system date"},
        {1999, 0, nullptr},
    };
    for (const auto& c : cases) {
        const char* text = helpTextOf(c.controlId, c.n);
        // A missing text is a null pointer, so that case is checked by pointer and an empty string
        // would fail it.
        if (c.expected)
            EXPECT_STREQ(text, c.expected) << c.controlId << " #" << c.n;
        else
            EXPECT_EQ(text, nullptr) << c.controlId << " #" << c.n;
    }
}

TEST(HelpTable, HoldsEveryPairInOrder) {
    EXPECT_EQ(HelpTable.size(), 194u);
    EXPECT_EQ(HelpTable.front().controlId, 609);
    EXPECT_EQ(HelpTable.back().controlId, 700);
    // The totals fit together: the sixteen selectors below hold 70 texts and 124 other ids hold
    // one each, which makes the 194 rows.
    std::map<int32_t, int> counts;
    for (const HelpEntry& e : HelpTable) {
        ASSERT_NE(e.text, nullptr) << e.controlId;
        ++counts[e.controlId];
    }
    // Selectors have one text of their own and one per choice.
    const std::map<int32_t, int> selectorTexts{
        {1670, 5}, {1669, 4}, {1754, 5}, {1753, 4}, {1769, 5}, {1768, 4}, {401, 3}, {437, 5},
        {429, 7},  {412, 4},  {425, 6},  {411, 4},  {436, 3},  {418, 5},  {433, 2}, {424, 4},
    };
    // Indexing the map adds a zero for an id without rows, so a selector missing from the table is
    // reported as 0 texts.
    for (const auto& [id, n] : selectorTexts) EXPECT_EQ(counts[id], n) << id;
    int others = 0;
    for (const auto& [id, n] : counts) {
        if (!selectorTexts.count(id)) {
            EXPECT_EQ(n, 1) << id;
            ++others;
        }
    }
    EXPECT_EQ(others, 124);
}

} // namespace
} // namespace tarvo
