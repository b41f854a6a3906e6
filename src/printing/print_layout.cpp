/*
 * Turns rows into positioned lines and texts in sheet units, without touching a printer. addRow
 * builds the list back to front and leaves a group title only where a group begins; layoutSheet
 * relies on that, closing one box and opening the next at each title it meets. Within a group the
 * rows fill three columns, left to right and then down.
 */
#include "printing/print_layout.h"

#include <optional>

namespace tarvo {

namespace {

constexpr int kTitleX = 4250;
constexpr int kTitleY = 400;
constexpr int kFirstB = 500;
constexpr int kBoxLeft = 800;
constexpr int kBoxRight = 7700;
constexpr int kGroupTitleX = 880;
constexpr int kGroupTitleRise = 70;
constexpr int kCaptionEnd = 2520;
constexpr int kValueStart = 2620;
constexpr int kColumnWidth = 1670;
constexpr int kRowTextDrop = 65;
constexpr int kLineAdvance = 115;
constexpr int kColumns = 3;

std::string cut(std::string_view text, size_t most) { return std::string(text.substr(0, most)); }

SheetItem line(std::vector<SheetPoint> points) {
    SheetItem item;
    item.kind = SheetItem::Kind::Line;
    item.points = std::move(points);
    return item;
}

SheetItem text(int x, int y, std::string s, SheetFont font, SheetAlign align, bool opaque = false) {
    SheetItem item;
    item.kind = SheetItem::Kind::Text;
    item.x = x;
    item.y = y;
    item.text = std::move(s);
    item.font = font;
    item.align = align;
    item.opaque = opaque;
    return item;
}

// The left side, bottom and right side of a box whose top line is at top.
SheetItem boxClose(int top, int bottom) {
    return line({{kBoxRight, top}, {kBoxRight, bottom}, {kBoxLeft, bottom}, {kBoxLeft, top}});
}

} // namespace

void addRow(PrintRows& rows, std::string_view caption, std::string_view groupTitle, std::string_view value) {
    PrintRow row{cut(caption, PrintRow::kMaxCaption), cut(groupTitle, PrintRow::kMaxGroupTitle),
                 cut(value, PrintRow::kMaxValue)};
    // The front row still has its title here, because a title is cleared only when a row goes in
    // before it. The comparison uses the cut texts, so titles that differ only after 49 bytes
    // count as one group.
    if (!rows.empty() && rows.front().groupTitle == row.groupTitle) rows.front().groupTitle.clear();
    rows.push_front(std::move(row));
}

SheetFontSpec sheetFontSpec(SheetFont font) {
    switch (font) {
    case SheetFont::Value: return {false, 100, 400};
    case SheetFont::Caption: return {false, 100, 700};
    case SheetFont::GroupTitle: return {true, 140, 400};
    case SheetFont::DocumentTitle: return {true, 220, 400};
    }
    return {false, 100, 400};
}

SheetLayout layoutSheet(std::string_view title, const PrintRows& rows) {
    SheetLayout sheet;
    auto& items = sheet.items;
    items.push_back(line({{150, 150}, {8350, 150}, {8350, 10850}, {150, 10850}, {150, 150}}));
    items.push_back(text(kTitleX, kTitleY, std::string(title), SheetFont::DocumentTitle, SheetAlign::Centre));

    // b is the running y. A group title on the first row puts the box top at 800, b at 830 and the
    // row's texts at 895.
    int b = kFirstB;
    int n = 0;
    std::optional<int> boxTop;
    for (const PrintRow& row : rows) {
        if (!row.groupTitle.empty()) {
            // An unfinished line of one or two rows has not advanced b yet, so its height is added
            // before the box closes.
            if (n % kColumns != 0) b += 100;
            b += 100;
            if (boxTop) items.push_back(boxClose(*boxTop, b));
            b += 200;
            items.push_back(line({{kBoxLeft, b}, {kBoxRight, b}}));
            boxTop = b;
            // Pushed after the top line so that its background covers part of it. At 140 high and
            // 70 above the line, the title is centred on it.
            items.push_back(text(kGroupTitleX, b - kGroupTitleRise, " " + row.groupTitle + " ", SheetFont::GroupTitle,
                                 SheetAlign::Left, true));
            b += 30;
            n = 0;
        }
        const int c = n % kColumns;
        const int y = b + kRowTextDrop;
        // Caption and value meet at a gap of 100: 2520 and 2620 in the first column, 4190 and 4290
        // in the second.
        items.push_back(text(kCaptionEnd + kColumnWidth * c, y, row.caption, SheetFont::Caption, SheetAlign::Right));
        items.push_back(text(kValueStart + kColumnWidth * c, y, row.value, SheetFont::Value, SheetAlign::Left));
        sheet.lastRowY = y;
        ++n;
        if (n % kColumns == 0) b += kLineAdvance;
    }
    if (n % kColumns != 0) b += 100;
    b += 100;
    // Rows that come before the first group title stand without a box.
    if (boxTop) {
        items.push_back(boxClose(*boxTop, b));
        sheet.lastBoxEnd = b;
    }
    return sheet;
}

} // namespace tarvo
