#pragma once
#include <string>

#include "printing/print_identity.h"
#include "printing/print_layout.h"

namespace tarvo {

class DocumentUi;

// A printer as printRows drives it: one document of one page, and the
// sheet's items drawn on it. startDocument and startPage report success;
// endPage and endDocument return a positive number on success, else the
// error (0 or negative). Drawing on a page that did not start draws nothing.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual bool startDocument(const std::string& title) = 0;
    virtual bool startPage() = 0;
    virtual void draw(const SheetItem& item) = 0;
    virtual int endPage() = 0;
    virtual int endDocument() = 0;
};

// Prints rows on one sheet under title. A failing step is reported in a
// message box ("Failed to Start Document.", "Failed to Start Page.",
// "Failed to End Page %d.", "Failed to End Document %d.") and printing goes
// on to the end. The rows are used up. With an identity, every page carries
// its footer.
void printRows(PrintTarget& target, PrintRows rows, const std::string& title, DocumentUi& ui,
               const PrintIdentity* identity = nullptr);

} // namespace tarvo
