/*
 * Carries out the two print commands of the menu. Both follow one path: a new QPrinter goes to the
 * chooser, and only when that returns true is the identity fetched and the printing function
 * called. The panel, preset and ui are kept as references and must outlive this object.
 */
#include "printing/qt/print_commands.h"

#include <QPrintDialog>
#include <QPrinter>

#include "printing/qt/print_sheet.h"
#include "tables/menu_ids.h"

namespace tarvo {

PrintCommands::PrintCommands(Panel& panel, const FilePreset& filePreset, DocumentUi& ui, QWidget* owner,
                             PrinterChooser chooser, PrintIdentitySource identity)
    : panel_(panel), filePreset_(filePreset), ui_(ui), owner_(owner), chooser_(std::move(chooser)),
      identity_(std::move(identity)) {
    // Calling an empty std::function throws, so the default is filled in here and the print
    // methods call chooser_ unchecked.
    if (!chooser_) chooser_ = &PrintCommands::runPrintDialog;
}

// True means the id was recognised, even when the user then cancels the dialog.
bool PrintCommands::command(int id) {
    switch (id) {
    case menu::PrintPreset: printPreset(); return true;
    case menu::PrintSystem: printSystem(); return true;
    default: return false;
    }
}

void PrintCommands::printPreset() {
    QPrinter printer(QPrinter::HighResolution);
    if (!chooser_(printer, owner_)) return;
    // Asked for after the dialog, so that it describes the moment of printing. Without a source,
    // null is passed on below and no footer is drawn.
    const PrintIdentity identity = identity_ ? identity_() : PrintIdentity{};
    // The qualifier is needed: the plain name would find this member function instead.
    tarvo::printPreset(printer, panel_, filePreset_, ui_, identity_ ? &identity : nullptr);
}

void PrintCommands::printSystem() {
    QPrinter printer(QPrinter::HighResolution);
    if (!chooser_(printer, owner_)) return;
    const PrintIdentity identity = identity_ ? identity_() : PrintIdentity{};
    tarvo::printSystem(printer, panel_, ui_, identity_ ? &identity : nullptr);
}

bool PrintCommands::runPrintDialog(QPrinter& printer, QWidget* owner) {
    QPrintDialog dialog(&printer, owner);
    // The printout is a single sheet, so these choices would have nothing to select.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace tarvo
