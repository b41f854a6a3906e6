/*
 * Paints a printout on a QPrinter through one QPainter that is active from startDocument to
 * endDocument. That active flag links the calls: the page functions report it, and draw does
 * nothing without it. Window and viewport are set once, so all drawing uses sheet units.
 * printPreset and printSystem collect their rows first and then pass a target to printRows.
 */
#include "printing/qt/print_sheet.h"

#include <QFontMetricsF>
#include <QPen>
#include <QPolygon>
#include <QPrinter>

#include "printing/print_rows.h"
#include "panel/panel.h"
#include "platform/font.h"
#include "platform/qt/qt_fonts.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

namespace {

// A text is laid out in a box this wide on the side of its x that it grows to.
constexpr qreal kTextRoom = 8500;

QFont sheetFont(SheetFont which) {
    const SheetFontSpec spec = sheetFontSpec(which);
    platform::FontSpec wanted;
    wanted.face = spec.black ? platform::FontFace::ArialBlack : platform::FontFace::Arial;
    wanted.height = spec.height;
    wanted.weight = spec.weight;
    return platform::qtFontFor(wanted, true);
}

} // namespace

QtPrintTarget::QtPrintTarget(QPrinter& printer) : printer_(printer) {}

// Finishes a document that never reached endDocument. The printer is not owned and must still
// exist here.
QtPrintTarget::~QtPrintTarget() {
    if (painter_.isActive()) painter_.end();
}

bool QtPrintTarget::startDocument(const std::string& title) {
    // Set before begin, which opens the print job under this name.
    printer_.setDocName(platform::fromCp1252(title));
    if (!painter_.begin(&printer_)) return false;
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    painter_.setWindow(0, 0, kSheetWidth, kSheetHeight);
    // The two directions scale separately: on an area of 4250 x 11000 pixels, a 100 x 100 square
    // becomes 50 x 100 pixels.
    painter_.setViewport(0, 0, printer_.width(), printer_.height());
    painter_.setBackground(Qt::white);
    return true;
}

// The first page begins with the document.
bool QtPrintTarget::startPage() { return painter_.isActive(); }

void QtPrintTarget::draw(const SheetItem& item) {
    if (!painter_.isActive()) return;
    if (item.kind == SheetItem::Kind::Line) {
        QPolygon points;
        for (const SheetPoint& p : item.points) points << QPoint(p.x, p.y);
        painter_.setPen(QPen(QColor(0x80, 0x80, 0x80), 4, Qt::SolidLine));
        painter_.drawPolyline(points);
        return;
    }
    const QFont font = sheetFont(item.font);
    painter_.setFont(font);
    painter_.setPen(Qt::black); // texts in the text colour, not the line pen's grey
    // Twice the line height is ample: texts hang from the top of the box, so the spare room below
    // does not move them.
    const qreal height = QFontMetricsF(font, painter_.device()).height() * 2;
    QRectF box;
    int flags = Qt::AlignTop | Qt::TextSingleLine;
    // The box is placed so that the aligned edge or centre falls on x: right-aligned at 8200 it
    // spans -300 to 8200, centred at 4250 it spans 0 to 8500.
    switch (item.align) {
    case SheetAlign::Left:
        box = QRectF(item.x, item.y, kTextRoom, height);
        flags |= Qt::AlignLeft;
        break;
    case SheetAlign::Right:
        box = QRectF(item.x - kTextRoom, item.y, kTextRoom, height);
        flags |= Qt::AlignRight;
        break;
    case SheetAlign::Centre:
        box = QRectF(item.x - kTextRoom / 2, item.y, kTextRoom, height);
        flags |= Qt::AlignHCenter;
        break;
    }
    const QString text = platform::fromCp1252(item.text);
    // Measuring with the same box and flags limits the white patch to the text itself rather than
    // the full box width. It has to be filled before the text is drawn, or it would cover it.
    if (item.opaque) painter_.fillRect(painter_.boundingRect(box, flags, text), painter_.background());
    painter_.drawText(box, flags, text);
}

// One page only: ending it leaves nothing to do but end the document.
int QtPrintTarget::endPage() { return painter_.isActive() ? 1 : -1; }

// Ending makes the painter inactive, so a second call returns -1 and the destructor has nothing
// left to end. Success needs both a clean end and a printer that is not in its error state.
int QtPrintTarget::endDocument() {
    if (!painter_.isActive()) return -1;
    const bool ended = painter_.end();
    return ended && printer_.printerState() != QPrinter::Error ? 1 : -1;
}

void printPreset(QPrinter& printer, Panel& panel, const FilePreset& filePreset, DocumentUi& ui,
                 const PrintIdentity* identity) {
    // Collected before the target starts a document, so the progress window is closed again by the
    // time the print job opens.
    PrintRows rows = presetRows(panel, ui);
    QtPrintTarget target(printer);
    printRows(target, std::move(rows), presetDocumentTitle(panel.link(), filePreset), ui, identity);
}

void printSystem(QPrinter& printer, Panel& panel, DocumentUi& ui, const PrintIdentity* identity) {
    PrintRows rows = systemRows(panel, unitVersionOf(panel.link()), ui);
    QtPrintTarget target(printer);
    printRows(target, std::move(rows), kSystemDocumentTitle, ui, identity);
}

} // namespace tarvo
