#pragma once
#include <string>
#include <vector>

#include "printing/print_layout.h"

namespace tarvo {

// What every printed page says about where it came from, in its footer.
// Texts are Windows-1252 bytes; empty ones are left out.
struct PrintIdentity {
    std::string connection;      // the saved connection of the session; empty without one
    std::string style;           // the unit's processing style ("FM"); empty without a unit
    std::string release;         // the unit's release ("1.02.03"); empty without a unit
    std::string printedAt;       // local date and time of the printout
    bool presetModified = false; // the running preset differs from its stored form
    std::string programVersion;  // this program's version
};

// Where the footer stands: inside the border, under everything a printout holds.
inline constexpr int kFooterY = 10700;
inline constexpr int kFooterLeft = 300;
inline constexpr int kFooterRight = 8200;

// The footer's text on the left: connection, unit, time, preset state, program.
std::string footerText(const PrintIdentity& identity);
// "page N of M".
std::string pageNumberText(int page, int pages);
// The footer of page (from 1) of pages: the text on the left, the page number on the right.
std::vector<SheetItem> pageFooter(const PrintIdentity& identity, int page, int pages);

} // namespace tarvo
