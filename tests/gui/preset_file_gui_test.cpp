// The File menu's preset file commands in the real program against the
// simulated unit: the running preset saved to disk and loaded back.
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <algorithm>

#include "app/menu_model.h"
#include "documents/qt/file_commands.h"
#include "printing/qt/print_commands.h"
#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/panel.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

class PresetFileGui : public ConnectedShellFixture {
protected:
    // Has the simulated unit grant level 3 to this session.
    std::vector<std::string> unitArgs() const override { return {"--level", "3"}; }
    void SetUp() override {
        ConnectedShellFixture::SetUp();
        // Reads path_ when a dialog is asked for, not now, so it can be set further down and a
        // test could still change it. Saving and opening get the same path, which is how the file
        // written first is the one loaded back.
        shell_->setFileDialog([this](const FileDialogRequest& request) -> std::optional<std::string> {
            requests_.push_back(request);
            return path_;
        });
        shell_->setQuestionPresenter([this](std::string_view text, std::string_view) {
            questions_.emplace_back(text);
            return true;
        });
        // The tests read the running preset's name from the link, so the preset list must have
        // arrived first.
        ASSERT_TRUE(spinUntil([&] { return shell_->panel().presetsReceived(); }));
        path_ = dir_.path().toStdString() + "/rock.prs";
    }
    // Counts over the whole session, since rfind from position 0 matches only at the start of a
    // line. Callers that want the effect of one command take the count before it and subtract.
    int linesStartingWith(const std::string& start) const {
        const auto lines = unitProcess_->receivedLines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }

    std::string path_;
    std::vector<FileDialogRequest> requests_;
    std::vector<std::string> questions_;
};

TEST_F(PresetFileGui, TheRunningPresetGoesToDiskAndComesBack) {
    std::string onAir;
    shell_->panel().link()->presetEntry(0, &onAir, nullptr);
    ASSERT_FALSE(onAir.empty());

    shell_->command(menu::SavePresetAs);
    // Stops here if no dialog was asked for, because the next lines index the first request.
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(requests_[0].defaultSuffix, "prs");
    QFile file(QString::fromStdString(path_));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "Save Preset As wrote no file";
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 3);
    EXPECT_EQ(bytes[0], 2) << "format";
    // The name starts at byte 2, after the format byte and one byte not checked here: a name of
    // four letters fills bytes 2 to 5.
    EXPECT_EQ(bytes.mid(2, static_cast<int>(onAir.size())).toStdString(), onAir);
    EXPECT_TRUE(shell_->menu().isEnabled(menu::SavePreset)) << "Save Preset follows a Save As";

    const int paraBefore = linesStartingWith("para ");
    shell_->command(menu::OpenPresetFile);
    ASSERT_EQ(questions_.size(), 1u);
    EXPECT_EQ(questions_[0],
              "Preset " + onAir + " is currently running and will be modified.\nAny changes will be lost.");
    // Only values sent since the load count: with 5 lines before, the total has to reach 138. They
    // go out one line each, hence the long limit.
    EXPECT_TRUE(spinUntil([&] { return linesStartingWith("para ") - paraBefore >= 133; }, 20000))
        << linesStartingWith("para ") - paraBefore << " values reached the unit";
    // Loading changes the running preset by its values alone; the unit is not told to store it
    // under a name.
    EXPECT_EQ(linesStartingWith("saveas"), 0);
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(messages_.empty()) << messages_.front().first;
}

TEST_F(PresetFileGui, PrintPresetWritesTheRunningPresetOnOneSheet) {
    const std::string pdf = dir_.path().toStdString() + "/preset.pdf";
    // Takes the place of the print dialog and sends the output to a PDF file, so no real printer
    // is needed.
    shell_->setPrinterChooser([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        return true;
    });
    std::string onAir;
    shell_->panel().link()->presetEntry(0, &onAir, nullptr);
    shell_->command(menu::PrintPreset);
    EXPECT_TRUE(messages_.empty()) << messages_.front().first;
    QProcess text;
    // Needs pdftotext on the search path; the last "-" sends the text to standard output. If the
    // program cannot start, the wait below returns false and the test stops.
    text.start("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(10000));
    const std::string printed = text.readAllStandardOutput().toStdString();
    EXPECT_NE(printed.find(onAir), std::string::npos) << printed;
    EXPECT_NE(printed.find("Wideband AGC"), std::string::npos);
    // pdftotext ends each page with a form feed, so one of them means one page.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), 1) << "one sheet";
}

} // namespace
} // namespace tarvo::testing
