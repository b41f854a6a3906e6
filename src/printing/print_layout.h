#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// One printed parameter: its caption, the title of the group it opens (empty
// for a row that continues the group above it) and the label of its value.
// Texts are Windows-1252 bytes.
struct PrintRow {
    static constexpr size_t kMaxCaption = 49;
    static constexpr size_t kMaxGroupTitle = 49;
    static constexpr size_t kMaxValue = 51;

    std::string caption;
    std::string groupTitle;
    std::string value;
};

// The rows of one printout, in printed order.
using PrintRows = std::deque<PrintRow>;

// Puts a row at the front of rows, each text cut to its field's length. When
// the row that was at the front has the same group title, that row's title is
// cleared, so that a run of rows with one title shows it only on its first row.
// Collectors walk their parameter list from the last entry to the first, so
// the printed order is the list order.
void addRow(PrintRows& rows, std::string_view caption, std::string_view groupTitle, std::string_view value);

// The sheet is 8500 x 11000 thousandths of an inch, y growing downwards,
// mapped onto the printer's whole printable area; every text is placed by
// its top.
inline constexpr int kSheetWidth = 8500;
inline constexpr int kSheetHeight = 11000;

// The four fonts of a printout (all "Arial" or "Arial Black"; height in
// sheet units, as a cell height).
enum class SheetFont { Value, Caption, GroupTitle, DocumentTitle };
struct SheetFontSpec {
    bool black; // "Arial Black" rather than "Arial"
    int height;
    int weight;
};
SheetFontSpec sheetFontSpec(SheetFont font);

// How a text stands at its x: starting there, ending there, or centred on it.
enum class SheetAlign { Left, Right, Centre };

struct SheetPoint {
    int x = 0;
    int y = 0;
    bool operator==(const SheetPoint&) const = default;
};

// One thing drawn on the sheet: a polyline in the grey pen (0x808080, 4
// units wide), or a text. An opaque text is drawn over a background of its
// own (the group titles that interrupt a box's top line).
struct SheetItem {
    enum class Kind { Line, Text };
    Kind kind = Kind::Line;
    std::vector<SheetPoint> points; // Line
    int x = 0;                      // Text
    int y = 0;
    std::string text;
    SheetFont font = SheetFont::Value;
    SheetAlign align = SheetAlign::Left;
    bool opaque = false;
};

// What a printout puts on its one sheet, in drawing order: the border, the
// document title, then per row its caption and value, the boxes' lines and
// the group titles. Rows below the border are still listed (the printer cuts
// them off).
struct SheetLayout {
    std::vector<SheetItem> items;
    int lastRowY = 0;   // the top of the last row's texts; 0 without rows
    int lastBoxEnd = 0; // the y of the last box's bottom line; 0 without boxes
};

SheetLayout layoutSheet(std::string_view title, const PrintRows& rows);

} // namespace tarvo
