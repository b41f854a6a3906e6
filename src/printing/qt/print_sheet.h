#pragma once
#include <QPainter>

#include "printing/print_document.h"

class QPrinter;

namespace tarvo {

class DocumentUi;
class FilePreset;
class Panel;

// A PrintTarget that paints on a QPrinter: the 8500 x 11000 sheet mapped
// onto the printer's whole printable area (anisotropically), the grey pen
// and the four fonts of a printout, texts placed by their top.
class QtPrintTarget final : public PrintTarget {
public:
    explicit QtPrintTarget(QPrinter& printer);
    ~QtPrintTarget() override;

    bool startDocument(const std::string& title) override;
    bool startPage() override;
    void draw(const SheetItem& item) override;
    int endPage() override;
    int endDocument() override;

private:
    QPrinter& printer_;
    QPainter painter_;
};

// Prints every parameter of the running preset on one sheet of printer,
// under the preset's name (that of filePreset while it holds one). Progress
// and messages go through ui.
// With an identity, the page carries its footer.
void printPreset(QPrinter& printer, Panel& panel, const FilePreset& filePreset, DocumentUi& ui,
                 const PrintIdentity* identity = nullptr);

// Prints the unit's system settings and its version on one sheet, under
// "System Attributes".
void printSystem(QPrinter& printer, Panel& panel, DocumentUi& ui, const PrintIdentity* identity = nullptr);

} // namespace tarvo
