/*
 * Checks the printed footer in two steps: first the text built from a PrintIdentity, then the two
 * items that pageFooter places on the sheet. The placement test takes its expected text from
 * footerText, so the exact wording is pinned only by the first test.
 */
#include "printing/print_identity.h"

#include <gtest/gtest.h>

namespace tarvo {
namespace {

TEST(PrintIdentity, FooterTextNamesWhatIsKnownAndLeavesOutTheRest) {
    struct Case {
        PrintIdentity identity;
        std::string expected;
    } cases[] = {
        {{"Studio", "FM7.5", "6.00.19", "2026-12-31 19:05", false, "0.1.0"},
         "Unit: Studio  |  FM7.5 release 6.00.19  |  Printed 2026-12-31 19:05  |  Preset unmodified  |  "
         "Tarvo Remote 0.1.0"},
        {{"Tower", "AM", "6.00.19", "2026-01-02 08:00", true, "0.1.0"},
         "Unit: Tower  |  AM release 6.00.19  |  Printed 2026-01-02 08:00  |  Preset modified  |  Tarvo Remote 0.1.0"},
        // A file opened without a unit.
        {{"", "", "", "2026-01-02 08:00", true, "0.1.0"},
         "No unit connected  |  Printed 2026-01-02 08:00  |  Preset modified  |  Tarvo Remote 0.1.0"},
    };
    // With unit, version and release all empty, one phrase replaces both the unit part and the
    // release part, while the date, preset state and program version stay.
    for (const Case& c : cases) EXPECT_EQ(footerText(c.identity), c.expected);
}

TEST(PrintIdentity, FooterStandsInsideTheBorderWithThePageNumberOnTheRight) {
    const PrintIdentity identity{"Studio", "FM", "1.00.00", "2026-12-31 19:05", false, "0.1.0"};
    const std::vector<SheetItem> items = pageFooter(identity, 2, 3);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, footerText(identity));
    EXPECT_EQ(items[0].align, SheetAlign::Left);
    EXPECT_EQ(items[1].text, "page 2 of 3");
    EXPECT_EQ(items[1].align, SheetAlign::Right);
    // Between the border (150 to 8350, 150 to 10850) and clear of a full preset's last box (8145).
    for (const SheetItem& item : items) {
        EXPECT_GT(item.x, 150);
        EXPECT_LT(item.x, 8350);
        EXPECT_GT(item.y, 8145);
        // The y position is the top of the text, so the font height is added to check its lower
        // edge.
        EXPECT_LT(item.y + sheetFontSpec(item.font).height, 10850);
    }
}

} // namespace
} // namespace tarvo
