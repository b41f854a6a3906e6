/*
 * Drives a PrintTarget through one whole printout in a fixed order, from the start of the document
 * to its end. A failing step only raises a message and nothing returns early, so a target must
 * cope with draw and end calls after a failed start.
 */
#include "printing/print_document.h"

#include "documents/document_ui.h"

namespace tarvo {

namespace {
// Everything goes on one sheet.
constexpr int kPages = 1;
} // namespace

void printRows(PrintTarget& target, PrintRows rows, const std::string& title, DocumentUi& ui,
               const PrintIdentity* identity) {
    if (!target.startDocument(title)) ui.message("Failed to Start Document.", MessageIcon::None);
    if (!target.startPage()) ui.message("Failed to Start Page.", MessageIcon::None);

    const SheetLayout sheet = layoutSheet(title, rows);
    // Each SheetItem owns its strings, so the rows can be freed before drawing.
    rows.clear();
    for (const SheetItem& item : sheet.items) target.draw(item);
    if (identity)
        for (const SheetItem& item : pageFooter(*identity, kPages, kPages)) target.draw(item);

    if (const int error = target.endPage(); error <= 0)
        ui.message("Failed to End Page " + std::to_string(error) + ".", MessageIcon::None);
    if (const int error = target.endDocument(); error <= 0)
        ui.message("Failed to End Document " + std::to_string(error) + ".", MessageIcon::None);
}

} // namespace tarvo
