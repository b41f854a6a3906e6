#pragma once
#include <functional>

#include "printing/print_identity.h"

class QPrinter;
class QWidget;

namespace tarvo {

class DocumentUi;
class FilePreset;
class Panel;

// Lets the user set up printer; false when the dialog was cancelled.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* owner)>;
// What the pages of a printout made now say about their origin.
using PrintIdentitySource = std::function<PrintIdentity()>;

// The File menu's "&Print Preset..." (32776) and "Print System..." (32780):
// the print dialog (no page numbers, no selection) and, on OK, the printout
// on the chosen printer. A cancelled dialog prints nothing.
class PrintCommands {
public:
    // filePreset is the preset opened from a file (its name heads the
    // printout while it holds one). chooser defaults to runPrintDialog.
    // identity, when given, puts a footer on every page.
    PrintCommands(Panel& panel, const FilePreset& filePreset, DocumentUi& ui, QWidget* owner,
                  PrinterChooser chooser = {}, PrintIdentitySource identity = {});

    // Carries out the command of a menu id; false for ids other than the two.
    bool command(int id);
    void printPreset();
    void printSystem();

    // The platform's print dialog, owned by owner, without page range,
    // current page and selection.
    static bool runPrintDialog(QPrinter& printer, QWidget* owner);

private:
    Panel& panel_;
    const FilePreset& filePreset_;
    DocumentUi& ui_;
    QWidget* owner_;
    PrinterChooser chooser_;
    PrintIdentitySource identity_;
};

} // namespace tarvo
