/*
 * Drives the file commands of the menu from the choice of a file to the result, with the file
 * dialog, the menu and the settings replaced by objects in memory. A test queues the dialog's
 * answers, runs a command, then looks at the dialog requests, the items enabled, the stored folder
 * and the file on disk. The fixture's link and panel are real, so a load really changes values and
 * a save really writes them. The last test leaves the replacements aside and opens the real Qt
 * dialog.
 */
#include "documents/qt/file_commands.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "documents/preset_file_parameters.h"
#include "support/document_bytes.h"
#include "support/fake_document_ui.h"
#include "support/temp_folder.h"
#include "link/link.h"
#include "panel/panel.h"
#include "tables/menu_ids.h"
#include "tables/style_lists.h"
#include "platform/settings_store.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

using testing::DocumentBytes;
using testing::FakeDocumentUi;
using testing::TempFolder;

// Texts by name; writes are kept unless the store is read-only.
class MemorySettings final : public platform::SettingsStore {
public:
    std::optional<int32_t> readNumber(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> readText(std::string_view name) const override {
        auto it = texts.find(std::string(name));
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    // The number itself is not kept; only the success of the write follows the read-only switch.
    bool writeNumber(std::string_view, int32_t) override { return !readOnly; }
    bool writeText(std::string_view name, std::string_view value) override {
        // Attempts are counted before the read-only check, so a refused write is visible to a test
        // as well.
        ++writes;
        if (readOnly) return false;
        texts[std::string(name)] = std::string(value);
        return true;
    }
    std::map<std::string, std::string> texts;
    bool readOnly = false;
    int writes = 0;
};

using DialogKind = FileDialogRequest::Kind;

// Two semicolons separate the filters in Qt's notation, so this text stands for two entries in the
// dialog.
constexpr const char* kPresetFilter = "Preset Files (*.prs);;All Files (*)";
constexpr const char* kSystemFilter = "System Files (*.sya);;All Files (*)";

// Whether a file dialog was asked for as expected: its kind, the name it
// suggests, its filter and the suffix it adds.
::testing::AssertionResult asked(const FileDialogRequest& r, DialogKind kind, const std::string& suggested,
                                 std::string_view filter, std::string_view suffix) {
    if (r.kind == kind && r.suggested == suggested && r.filter == filter && r.defaultSuffix == suffix)
        return ::testing::AssertionSuccess();
    // On a failure all four parts are printed, the request first and the expectation after it, so
    // one message shows which part differs.
    auto kindName = [](DialogKind k) { return k == DialogKind::Open ? "open" : "save"; };
    return ::testing::AssertionFailure() << "asked for " << kindName(r.kind) << " \"" << r.suggested << "\" \""
                                         << r.filter << "\" \"" << r.defaultSuffix << "\", not " << kindName(kind)
                                         << " \"" << suggested << "\" \"" << filter << "\" \"" << suffix << "\"";
}

// File commands on a panel without a unit, with the dialogs answered from a queue.
class FileCommandsTest : public ::testing::Test {
protected:
    // The application object comes first and the link's thread runs before the pages are built.
    // The style is FM, which gives saves the list of 133 parameters.
    FileCommandsTest() {
        tarvo::testing::qtApp();
        link.startThread();
        panel.buildBasePages();
        panel.applyStyle(StyleFm);
    }
    // The body of a destructor runs before the members are destroyed, so the thread has stopped
    // while the link and the panel still exist.
    ~FileCommandsTest() override { link.stopThread(); }

    // The functions capture this and use menu, requests and answers, so they are valid only as
    // long as the fixture lives.
    FileCommands::Hooks hooks() {
        FileCommands::Hooks h;
        h.setMenuEnabled = [this](int id, bool on) { menu[id] = on; };
        // Each request is recorded, then the oldest answer is used up. An empty queue and a queued
        // nullopt both mean that the user cancelled.
        h.fileDialog = [this](const FileDialogRequest& r) -> std::optional<std::string> {
            requests.push_back(r);
            if (answers.empty()) return std::nullopt;
            auto a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        return h;
    }
    // Writes a complete FM preset named Night. The values are the parameter number modulo 100, so
    // a test can work them out: 976 holds 76.
    std::string presetFile(const std::string& name) {
        DocumentBytes b;
        b.byte(2).text("Night").text("fm_5band");
        for (uint32_t n : kFmPresetFileParameters) b.pair(n, static_cast<int32_t>(n % 100));
        b.pair(0, 0);
        const std::string path = folder.file(name);
        TempFolder::write(path, b.str());
        return path;
    }
    // The map is ordered by id, so the result is in ascending order and an expected list must be
    // too. Items that were set to disabled are left out.
    std::vector<int> enabledItems() const {
        std::vector<int> out;
        for (auto [id, on] : menu)
            if (on) out.push_back(id);
        return out;
    }

    Link link;
    Panel panel{&link};
    FakeDocumentUi ui;
    MemorySettings settings;
    TempFolder folder;
    std::map<int, bool> menu;
    std::vector<FileDialogRequest> requests;
    std::vector<std::optional<std::string>> answers;
    // This has to stay the last member: it takes references to those above and calls hooks() while
    // it is constructed, so they must exist before it and be destroyed after it.
    FileCommands commands{panel, ui, &settings, nullptr, hooks()};
};

// The suggestion joins the stored folder with a default file name. After a successful open the
// stored folder is replaced by that of the chosen file, and saving and printing become available.
TEST_F(FileCommandsTest, OpenPresetFileSuggestsFromFilePathAndRemembersTheFolder) {
    settings.texts["File Path"] = "/stations/main";
    const std::string path = presetFile("night.prs");
    answers = {path};
    EXPECT_TRUE(commands.command(menu::OpenPresetFile));

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(asked(requests[0], DialogKind::Open, "/stations/main/preset.prs", kPresetFilter, "prs"));
    EXPECT_EQ(settings.texts["File Path"], folder.path().string());
    EXPECT_EQ(commands.lastPresetPath(), path);
    EXPECT_EQ(enabledItems(), (std::vector<int>{menu::SavePreset, menu::SavePresetAs, menu::PrintPreset}));
    // Offline: the file's preset is shown in file mode.
    EXPECT_EQ(commands.filePreset().name(), "Night");
    EXPECT_EQ(panel.security().level(), -2);
    EXPECT_EQ(link.getValue(0, 976), 76);
}

// With no stored folder and no earlier file the first suggestion is empty. The second falls back
// on the path just opened.
TEST_F(FileCommandsTest, WithoutFilePathTheLastPathIsSuggestedAgain) {
    settings.readOnly = true; // "File Path" can never be written
    const std::string path = presetFile("night.prs");
    answers = {path, std::nullopt};
    commands.openPresetFile();
    commands.openPresetFile();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].suggested, "");
    EXPECT_EQ(requests[1].suggested, path);
    // The one attempt comes from the first open. The second was cancelled and does not try to
    // store a folder.
    EXPECT_EQ(settings.writes, 1);
    EXPECT_EQ(enabledItems(), (std::vector<int>{menu::SavePreset, menu::SavePresetAs, menu::PrintPreset}));
}

// The first dialog is cancelled and the second names a file that does not exist. Only the second
// may produce a message.
TEST_F(FileCommandsTest, CancelledOrFailedOpenChangesNothing) {
    const std::string missing = folder.file("gone.prs");
    answers = {std::nullopt, missing};
    commands.openPresetFile();
    commands.openPresetFile();
    EXPECT_EQ(requests.size(), 2u);
    // An empty map is stricter than no enabled items: the menu hook was not called at all, not
    // even to disable something.
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(settings.writes, 0);
    EXPECT_EQ(commands.lastPresetPath(), "");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text.rfind("Failed to load ", 0), 0u);
}

// Save As has to remember its path, because Save writes there without asking again.
TEST_F(FileCommandsTest, SavePresetAsWritesTheFileRemembersItAndEnablesSave) {
    const std::string path = folder.file("mine.prs");
    answers = {path};
    commands.command(menu::SavePresetAs);
    ASSERT_EQ(requests.size(), 1u);
    // No unit, so no preset name: only the extension is left.
    EXPECT_TRUE(asked(requests[0], DialogKind::Save, ".prs", kPresetFilter, "prs"));
    EXPECT_EQ(commands.lastPresetPath(), path);
    EXPECT_EQ(settings.texts["File Path"], folder.path().string());
    EXPECT_EQ(enabledItems(), (std::vector<int>{menu::SavePreset}));
    const std::string first = TempFolder::read(path);
    // The format byte, two empty texts of 2 bytes each (a length byte and a zero) and 133 pairs
    // plus the end pair make 5 + 1072 = 1077 bytes.
    EXPECT_EQ(first.size(), 1u + 2 + 2 + 134 * 8);

    // Save Preset writes the same path again, with the values of now.
    ASSERT_EQ(link.setValue(0, 961, 1234), 0);
    commands.command(menu::SavePreset);
    const std::string second = TempFolder::read(path);
    ASSERT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
    // The header has 5 bytes, so the first pair begins at offset 5; it belongs to 961, the first
    // number of the FM list.
    EXPECT_EQ(second.substr(5, 8), DocumentBytes().pair(961, 1234).str());
    // There is still just the request from Save As, so Save did not open a dialog.
    EXPECT_EQ(requests.size(), 1u);
}

// The two commands build on each other: the save stores the folder, and the open then suggests a
// file in it. The save itself had no stored folder, so its suggestion is a bare file name.
TEST_F(FileCommandsTest, SystemFileSaveAsThenOpen) {
    const std::string path = folder.file("station.sya");
    answers = {path};
    commands.command(menu::SaveSystemAs);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(asked(requests[0], DialogKind::Save, "system.sya", kSystemFilter, "sya"));
    EXPECT_EQ(TempFolder::read(path).size(), 193u);
    EXPECT_EQ(enabledItems(), (std::vector<int>{menu::SaveSystem}));
    EXPECT_EQ(settings.texts["File Path"], folder.path().string());

    answers = {path};
    commands.command(menu::OpenSystemFile);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(asked(requests[1], DialogKind::Open, folder.path().string() + "/sysatt.sya", kSystemFilter, "sya"));
    EXPECT_EQ(commands.lastSystemPath(), path);
    // The menu states add up over both commands, so Save System may stem from either of them.
    EXPECT_EQ(enabledItems(), (std::vector<int>{menu::SaveSystem, menu::SaveSystemAs, menu::PrintSystem}));
}

// The file itself is well formed, a format byte 2 and an end pair, so the reason for the stop is
// the queued false. Choosing a file is not enough; its path is remembered only after the load went
// ahead.
TEST_F(FileCommandsTest, CancelledSystemQuestionEnablesNothing) {
    const std::string path = folder.file("s.sya");
    TempFolder::write(path, DocumentBytes().byte(2).pair(0, 0).str());
    answers = {path};
    ui.answers = {false};
    commands.openSystemFile();
    EXPECT_TRUE(menu.empty());
    EXPECT_EQ(commands.lastSystemPath(), "");
}

// For an id it does not handle, command returns false and opens no dialog, so the caller can tell
// that the id is still to be dealt with.
TEST_F(FileCommandsTest, OnlyTheSixFileCommandsAreTaken) {
    for (int id : {menu::PrintPreset, menu::PrintSystem, menu::Exit, menu::ChangePassword, 0})
        EXPECT_FALSE(commands.command(id)) << id;
    EXPECT_TRUE(requests.empty());
}

TEST(QtFileDialogTest, OpenAndSaveDialogsAreSetUpFromTheRequest) {
    tarvo::testing::qtApp();
    TempFolder folder;
    // The dialog exists only during the call that shows it, so its settings are copied out while
    // it is open and compared afterwards.
    struct Seen {
        QStringList filters;
        QString suffix;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode mode;
        QString directory;
        bool confirmsOverwrite;
    };
    for (auto kind : {FileDialogRequest::Kind::Open, FileDialogRequest::Kind::Save}) {
        FileDialogRequest request;
        request.kind = kind;
        request.suggested = folder.file("preset.prs");
        request.filter = FileCommands::kPresetFilter;
        request.defaultSuffix = "prs";
        std::optional<Seen> seen;
        // runQtFileDialog blocks until the dialog closes, so the check is queued beforehand and
        // runs from the dialog's own event loop. It finds the dialog among the top-level widgets,
        // copies its settings and rejects it, which lets the call return without a path.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                    seen = Seen{d->nameFilters(),
                                d->defaultSuffix(),
                                d->acceptMode(),
                                d->fileMode(),
                                d->directory().absolutePath(),
                                !d->testOption(QFileDialog::DontConfirmOverwrite)};
                    d->reject();
                }
        });
        EXPECT_FALSE(FileCommands::runQtFileDialog(request, nullptr).has_value());
        // This must be an ASSERT, because the lines below read through the optional. It also shows
        // that a dialog really appeared.
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->filters, (QStringList{"Preset Files (*.prs)", "All Files (*)"}));
        EXPECT_EQ(seen->suffix, "prs");
        EXPECT_EQ(seen->directory, QString::fromStdString(folder.path().string()));
        // The file mode matters only for opening, where the file must exist, and the overwrite
        // question only for saving.
        if (kind == FileDialogRequest::Kind::Open) {
            EXPECT_EQ(seen->accept, QFileDialog::AcceptOpen);
            EXPECT_EQ(seen->mode, QFileDialog::ExistingFile);
        } else {
            EXPECT_EQ(seen->accept, QFileDialog::AcceptSave);
            EXPECT_TRUE(seen->confirmsOverwrite);
        }
    }
}

} // namespace
} // namespace tarvo
