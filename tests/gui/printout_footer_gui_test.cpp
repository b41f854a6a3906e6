// Every printed page says where it came from: the connection, the unit's
// style and release, the date and time, whether the preset was modified,
// this program's version and its page number. Printed to a real PDF and
// read back page by page.
#include <QDateTime>
#include <QPrinter>
#include <QProcess>

#include <string>
#include <vector>

#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/panel.h"
#include "printing/print_rows.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

// The text of each page of pdf, in order.
std::vector<std::string> pagesOf(const std::string& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    if (!text.waitForFinished(10000)) return {};
    std::vector<std::string> pages;
    std::string all = text.readAllStandardOutput().toStdString();
    for (std::size_t start = 0, end; (end = all.find('\f', start)) != std::string::npos; start = end + 1)
        pages.push_back(all.substr(start, end - start));
    return pages;
}

class PrintoutFooter : public ConnectedShellFixture {
protected:
    std::vector<std::string> print(int command) {
        const std::string pdf = dir_.path().toStdString() + "/printout.pdf";
        shell_->setPrinterChooser([&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            return true;
        });
        before_ = QDateTime::currentDateTime();
        shell_->command(command);
        after_ = QDateTime::currentDateTime();
        return pagesOf(pdf);
    }
    // The printed time is one of the minutes the printout took.
    bool printedNow(const std::string& page) const {
        for (QDateTime t = before_; t <= after_.addSecs(60); t = t.addSecs(60))
            if (page.find(t.toString("yyyy-MM-dd HH:mm").toStdString()) != std::string::npos) return true;
        return false;
    }
    QDateTime before_, after_;
};

TEST_F(PrintoutFooter, EveryPageOfBothPrintoutsNamesItsOrigin) {
    const UnitVersion version = unitVersionOf(shell_->panel().link());
    ASSERT_FALSE(version.style.empty());
    const std::string unit = version.style + " release " + releaseText(version);
    for (int command : {menu::PrintPreset, menu::PrintSystem}) {
        const std::vector<std::string> pages = print(command);
        ASSERT_FALSE(pages.empty()) << command;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            const std::string& page = pages[n];
            const std::string pageNumber = "page " + std::to_string(n + 1) + " of " + std::to_string(pages.size());
            for (const std::string& part : {std::string("Unit: Studio"), unit, std::string("Preset unmodified"),
                                            std::string("Tarvo Remote ") + TARVO_VERSION, pageNumber})
                EXPECT_NE(page.find(part), std::string::npos)
                    << command << " page " << n + 1 << " lacks " << part << ":\n"
                    << page;
            EXPECT_TRUE(printedNow(page)) << page;
        }
    }
}

TEST_F(PrintoutFooter, AChangedPresetPrintsAsModified) {
    shell_->panel().setPresetModified(true);
    const std::vector<std::string> pages = print(menu::PrintPreset);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Preset modified"), std::string::npos) << pages[0];
}

} // namespace
} // namespace tarvo::testing
