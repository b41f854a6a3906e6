/*
 * Builds the footer that tells where a printout came from. The known facts are joined into one
 * text on the left, the page number stands on the right, and pageFooter returns both as items for
 * the same line.
 */
#include "printing/print_identity.h"

namespace tarvo {

namespace {

constexpr const char* kSeparator = "  |  ";

// An empty part adds neither text nor separator, so "A", "", "B" gives "A  |  B".
void append(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += kSeparator;
    text += part;
}

} // namespace

std::string footerText(const PrintIdentity& identity) {
    std::string text;
    append(text, identity.connection.empty() ? std::string("No unit connected") : "Unit: " + identity.connection);
    std::string unit = identity.style;
    // The space is added only after a style: "FM" and "1.02.03" give "FM release 1.02.03", without
    // a style it is "release 1.02.03".
    if (!identity.release.empty()) unit += (unit.empty() ? "" : " ") + std::string("release ") + identity.release;
    append(text, unit);
    append(text, identity.printedAt.empty() ? std::string() : "Printed " + identity.printedAt);
    append(text, identity.presetModified ? "Preset modified" : "Preset unmodified");
    append(text, identity.programVersion.empty() ? std::string() : "Tarvo Remote " + identity.programVersion);
    return text;
}

std::string pageNumberText(int page, int pages) {
    return "page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::vector<SheetItem> pageFooter(const PrintIdentity& identity, int page, int pages) {
    SheetItem left;
    left.kind = SheetItem::Kind::Text;
    left.x = kFooterLeft;
    left.y = kFooterY;
    left.text = footerText(identity);
    left.font = SheetFont::Value;
    left.align = SheetAlign::Left;
    // The copy keeps kind, y and font the same for both texts.
    SheetItem right = left;
    right.x = kFooterRight;
    right.text = pageNumberText(page, pages);
    right.align = SheetAlign::Right;
    return {left, right};
}

} // namespace tarvo
