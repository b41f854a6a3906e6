/*
 * Prints the preset sheet and the system sheet into PDF files in a temporary folder, then has
 * pdftotext turn them back into text and checks what a reader would see. The fixture owns the
 * panel, the file preset and a fake UI; a test sets these first, then prints, then reads the file.
 * Content is checked on "-layout" text, where lines follow the rows of the sheet, and placement on
 * "-bbox" output, which gives a box for each word. The last tests print to a path that cannot be
 * opened and go through the menu commands with a function in place of the print dialog.
 */
#include "printing/qt/print_sheet.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "printing/qt/print_commands.h"
#include "documents/file_preset.h"
#include "support/fake_document_ui.h"
#include "support/temp_folder.h"
#include "link/link.h"
#include "panel/panel.h"
#include "tables/menu_ids.h"
#include "tables/style_lists.h"
#include "support/qt_app.h"
#include "tables/control_ids.h"

namespace tarvo {
namespace {

using testing::FakeDocumentUi;
using testing::TempFolder;

// The output of pdftotext with the given options ("-layout", "-bbox") for pdf.
std::string pdfText(const std::string& pdf, const char* option) {
    // The text goes beside the PDF, so preset.pdf gives preset.pdf.txt in the same temporary
    // folder. The single quotes in the command keep a path with blanks in one argument.
    const std::string out = pdf + ".txt";
    const std::string command = std::string("pdftotext ") + option + " '" + pdf + "' '" + out + "' 2>/dev/null";
    // The marker holds none of the texts looked for, so a check for a present text fails and a
    // streamed message shows why. A check for an absent text would still pass, so pair it with one
    // for a present text.
    if (std::system(command.c_str()) != 0) return "<pdftotext failed>";
    return TempFolder::read(out);
}

// Line breaks are dropped and empty text gives no lines. A form feed is not a line break here and
// stays inside a line, so page ends are counted on the whole text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line of text holding needle, or -1.
int lineWith(const std::vector<std::string>& lines, const std::string& needle) {
    // The first match wins and case counts, so a needle that also occurs higher up gives the
    // higher line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(needle) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// Each test gets its own panel, link thread, UI and folder, so values set in one test do not reach
// the next.
class PrintSheetTest : public ::testing::Test {
protected:
    // The members are already built when this body runs. The application object must exist before
    // the first QPrinter is made.
    PrintSheetTest() {
        testing::qtApp();
        link.startThread();
    }
    // This body runs before the members are destroyed, so the thread is stopped while panel and
    // link still exist.
    ~PrintSheetTest() override { link.stopThread(); }

    // A PDF printer writing to name in the temporary folder.
    void toPdf(QPrinter& printer, const std::string& name) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(folder.file(name)));
    }
    std::string printPresetTo(const std::string& name) {
        // The printer is local, so it is gone before the caller opens the file.
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, name);
        printPreset(printer, panel, filePreset, ui);
        return folder.file(name);
    }
    std::string printSystemTo(const std::string& name) {
        QPrinter printer(QPrinter::HighResolution);
        toPdf(printer, name);
        printSystem(printer, panel, ui);
        return folder.file(name);
    }

    // Must stay above panel, which takes its address: members are built in this order and
    // destroyed in reverse.
    Link link;
    Panel panel{&link};
    FilePreset filePreset;
    FakeDocumentUi ui;
    TempFolder folder;
};

TEST_F(PrintSheetTest, PresetSheetShowsTheNameTheGroupsAndTheValues) {
    panel.applyStyle(StyleFm);
    filePreset.set("Morning Drive", "fm_5band");
    ASSERT_EQ(panel.setValue(control_id::WidebandAgcDrive, 0), 0); // "-12.0dB"
    ASSERT_EQ(panel.setValue(control_id::WidebandAttack, 3), 0);   // "1.5"
    ASSERT_EQ(panel.setValue(control_id::ClipperSilk, 7), 0);      // "7"
    const std::string pdf = printPresetTo("preset.pdf");
    const std::string text = pdfText(pdf, "-layout");
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().front();

    const auto lines = linesOf(text);
    const int title = lineWith(lines, "Morning Drive");
    const int agc = lineWith(lines, "Wideband AGC");
    const int first = lineWith(lines, "AGC Drive");
    // These must be ASSERTs. Once they hold, each text was found and first is above 0, so it can
    // index lines below.
    ASSERT_GE(title, 0) << text;
    ASSERT_GT(agc, title) << text;
    ASSERT_GT(first, agc) << text;
    // The first line of the first box: three columns of caption and value.
    EXPECT_TRUE(std::regex_search(lines[static_cast<size_t>(first)],
                                  std::regex("AGC Drive +-12\\.0dB +Attack +1\\.5 +Release +0\\b")))
        << lines[static_cast<size_t>(first)];
    // This also proves that "Clippers" was found, since -1 is greater than no result of lineWith.
    EXPECT_GT(lineWith(lines, "Clippers"), lineWith(lines, "Super High Mixer"));
    // In these patterns " +" means one or more blanks, because the padding between caption and
    // value depends on the layout.
    EXPECT_TRUE(std::regex_search(text, std::regex("Clipper Silk +7")));
    EXPECT_NE(text.find("Composite Drive"), std::string::npos);
    // One sheet: a single page end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << text;
}

TEST_F(PrintSheetTest, AmPresetSheetLeavesOutTheControlsTheStyleHides) {
    panel.applyStyle(StyleAm);
    const std::string text = pdfText(printPresetTo("am.pdf"), "-layout");
    // The group and its drive must remain, so only the single controls checked below are gone, not
    // the whole box.
    EXPECT_NE(text.find("Clipper Drive"), std::string::npos) << text;
    EXPECT_NE(text.find("Clippers"), std::string::npos);
    EXPECT_EQ(text.find("Clipper Silk"), std::string::npos);
    EXPECT_EQ(text.find("Composite Drive"), std::string::npos);
}

TEST_F(PrintSheetTest, SystemSheetShowsSettingsAndVersionBothStyles) {
    struct Case {
        int32_t style;
        std::vector<std::string> present; // patterns (pdftotext shows a run of blanks as one)
        // Plain texts, looked up with find and not as patterns.
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {StyleFm,
         {"Pre-emphasis", "De-emphasis", "BS-412 +ON", "Power Limiter", "Left +22\\.0dBu, 0\\.0dBFS",
          "Pilot +Injection +Off"},
         {}},
        {StyleAm,
         {"Left +22\\.0dBu, 0\\.0dBFS", "Separation +Stereo"},
         {"Pre-emphasis", "De-emphasis", "BS-412", "Power Limiter"}},
    };
    for (const Case& c : cases) {
        panel.applyStyle(c.style);
        // The raw value 220 must print as 22.0dBu, and the baud value 2 as 57600.
        ASSERT_EQ(panel.setValue(control_id::OutputLevelLeft, 220), 0);
        ASSERT_EQ(panel.setValue(control_id::PortBaud, 2), 0);
        // The style is part of the file name, so the second round does not write over the first
        // sheet.
        const std::string text = pdfText(printSystemTo("system" + std::to_string(c.style) + ".pdf"), "-layout");
        const auto lines = linesOf(text);
        const int title = lineWith(lines, "System Attributes");
        ASSERT_GE(title, 0) << text;
        // As title is at least 0, a heading that is missing (-1) fails this check too.
        for (const char* heading : {"IN", "Encoding", "Schedule", "Wideband AGC", "Version"})
            EXPECT_GT(lineWith(lines, heading), title) << heading;
        EXPECT_TRUE(std::regex_search(text, std::regex("Port Baud +57600")));
        // The fixture does no more with the link than run its thread, and the version block then
        // prints zeros.
        EXPECT_TRUE(std::regex_search(text, std::regex("Style +Release +0\\.00\\.00 +BIOS +0\\.00")));
        EXPECT_TRUE(std::regex_search(text, std::regex("Loadset +0\\.00")));
        EXPECT_LT(lineWith(lines, "Port Baud"), lineWith(lines, "Loadset"));
        for (const std::string& s : c.present) EXPECT_TRUE(std::regex_search(text, std::regex(s))) << s << "\n" << text;
        for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// Word boxes of pdftotext -bbox: the page width and each word's box.
struct WordBox {
    // In points from the top left corner of the page, so a smaller y is higher up.
    double xMin, yMin, xMax, yMax;
};
// Gives 0 when no page is found, which callers must rule out before they scale by it.
double pageWidth(const std::string& html) {
    std::smatch m;
    return std::regex_search(html, m, std::regex("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")) ? std::stod(m[1])
                                                                                                    : 0;
}
double pageHeight(const std::string& html) {
    std::smatch m;
    return std::regex_search(html, m, std::regex("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")) ? std::stod(m[2])
                                                                                                    : 0;
}
// Only whole words match, in the order of the file, and a caption such as "AGC Drive" is two
// words. The word is used as a pattern, so the dot in "-12.0dB" matches any character and other
// special signs would need escaping.
std::vector<WordBox> boxesOf(const std::string& html, const std::string& word) {
    std::vector<WordBox> out;
    // Has to be a named object, since the iterator keeps a pointer to it.
    const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">" + word +
                        "</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return out;
}

TEST_F(PrintSheetTest, TextsStandWhereTheSheetPutsThem) {
    panel.applyStyle(StyleFm);
    filePreset.set("Placement", "fm_5band");
    ASSERT_EQ(panel.setValue(control_id::WidebandAgcDrive, 0), 0);
    const std::string html = pdfText(printPresetTo("place.pdf"), "-bbox");
    const double w = pageWidth(html), h = pageHeight(html);
    // Width and height come from the same pattern, so a width above 0 means the height was found
    // as well.
    ASSERT_GT(w, 0) << html.substr(0, 400);
    // Sheet units to PDF points (the printable area is close to the page; allow for its margins).
    const double tolerance = 0.03 * w;
    // The sheet is 8500 units wide and 11000 high. On a page 612 points wide, x(4250) is 4250 *
    // 612 / 8500 = 306, the middle.
    const auto x = [w](int units) { return units * w / 8500.0; };

    const auto title = boxesOf(html, "Placement");
    ASSERT_EQ(title.size(), 1u);
    // The title is centred, so the middle of its box is compared and the length of the name does
    // not matter.
    EXPECT_NEAR((title[0].xMin + title[0].xMax) / 2, x(4250), tolerance);
    EXPECT_NEAR(title[0].yMin, 400 * h / 11000.0, 0.03 * h);

    const auto drive = boxesOf(html, "Drive"); // "AGC Drive" ends at 2520
    // Other captions hold "Drive" too, so the number is left open and the first one is used.
    ASSERT_FALSE(drive.empty());
    EXPECT_NEAR(drive[0].xMax, x(2520), tolerance);
    const auto value = boxesOf(html, "-12.0dB"); // starts at 2620
    ASSERT_FALSE(value.empty());
    EXPECT_NEAR(value[0].xMin, x(2620), tolerance);
    // Caption and value share a row, so one point is allowed here instead of the wide page
    // tolerance.
    EXPECT_NEAR(value[0].yMin, drive[0].yMin, 1.0);
    const auto attack = boxesOf(html, "Attack"); // second column ends at 4190
    ASSERT_FALSE(attack.empty());
    EXPECT_NEAR(attack[0].xMax, x(4190), tolerance);
    // The box's heading sits above its first row.
    const auto wideband = boxesOf(html, "Wideband");
    ASSERT_FALSE(wideband.empty());
    EXPECT_LT(wideband[0].yMax, drive[0].yMin + 1);
    EXPECT_NEAR(wideband[0].xMin, x(880), tolerance);
}

TEST_F(PrintSheetTest, PrinterThatCannotStartReportsEachStepAndCarriesOn) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder in this path is not created, so the output file cannot be opened.
    printer.setOutputFileName(QString::fromStdString(folder.file("no-such-folder/out.pdf")));
    printSystem(printer, panel, ui);
    // Comparing the whole list fixes the order and rules out further messages. A failed start does
    // not end the run: the page and document are still ended, with -1 in the texts.
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Failed to Start Document.", "Failed to Start Page.",
                                                    "Failed to End Page -1.", "Failed to End Document -1."}));
    EXPECT_FALSE(ui.progressOpen);
}

// ---- the menu commands -------------------------------------------------------------------

TEST_F(PrintSheetTest, CommandsPrintOnTheChosenPrinterAndNothingOnCancel) {
    struct Case {
        int id;
        bool ok;
        // Null for a cancelled case, where it is not read.
        const char* expected; // a text of the printout
    };
    const Case cases[] = {
        {menu::PrintPreset, true, "Commanded"},
        {menu::PrintPreset, false, nullptr},
        {menu::PrintSystem, true, "System Attributes"},
        {menu::PrintSystem, false, nullptr},
    };
    filePreset.set("Commanded", "fm_5band");
    int n = 0;
    for (const Case& c : cases) {
        // A new path for each case, so a file left by an earlier one cannot satisfy or spoil the
        // exists checks.
        const std::string path = folder.file("command" + std::to_string(n++) + ".pdf");
        int asked = 0;
        FakeDocumentUi commandUi;
        // Stands in for the print dialog. It sets the output even when it returns false, so a
        // printout made despite the cancel would land at path and be noticed.
        PrintCommands commands(panel, filePreset, commandUi, nullptr, [&](QPrinter& printer, QWidget* owner) {
            ++asked;
            EXPECT_EQ(owner, nullptr);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(path));
            return c.ok;
        });
        // True means that the id belongs to these commands, not that something was printed; a
        // cancel gives true as well.
        EXPECT_TRUE(commands.command(c.id));
        EXPECT_EQ(asked, 1);
        if (c.ok) {
            ASSERT_TRUE(std::filesystem::exists(path));
            EXPECT_NE(pdfText(path, "-layout").find(c.expected), std::string::npos);
            EXPECT_EQ(commandUi.progressOpens, 1);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_EQ(commandUi.progressOpens, 0);
        }
        EXPECT_TRUE(commandUi.shown.empty());
    }
    PrintCommands commands(panel, filePreset, ui, nullptr, [](QPrinter&, QWidget*) {
        // ADD_FAILURE records the failure without returning, so it can be used in a function that
        // returns a value.
        ADD_FAILURE() << "no dialog for other ids";
        return false;
    });
    for (int other : {menu::SavePresetAs, menu::OpenSystemFile, menu::Exit, 0})
        EXPECT_FALSE(commands.command(other)) << other;
}

} // namespace
} // namespace tarvo
