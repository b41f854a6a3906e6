// The program started with a preset or system file, as the file manager
// starts it: the file opens off-line, before any connection, and start-up
// does not connect to the last unit on its own.
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QLabel>

#include "app/main_window.h"
#include "app/menu_model.h"
#include "app/shell.h"
#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "connection/connection_file.h"
#include "documents/preset_file_parameters.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "support/document_bytes.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

constexpr size_t kFewPairs = 3;

class OpenDocumentAtStart : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        ASSERT_TRUE(dir_.isValid());
        previousFolder_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        // Auto-Connect on, to a unit that is not in the saved connections: a
        // start-up that tries says so.
        ConnectionDatabase database;
        database.add("Studio", "", "", 1, true, "127.0.0.1:1", "");
        file("connect.dat", connection_file::encode(database));
        platform::QtSettingsStore settings(settingsFile());
        settings.writeNumber("Auto Connect", 1);
        settings.writeText("Last Connection", "Nowhere");
    }
    void TearDown() override {
        shell_.reset();
        QDir::setCurrent(previousFolder_);
    }
    QString settingsFile() const { return dir_.path() + "/T8_remote.conf"; }
    std::string file(const std::string& name, const std::string& bytes) const {
        const std::string path = dir_.path().toStdString() + "/" + name;
        TempFolder::write(path, bytes);
        return path;
    }
    void start(const std::string& document) {
        shell_ = std::make_unique<Shell>(std::make_unique<platform::QtSettingsStore>(settingsFile()));
        shell_->setMessagePresenter([this](std::string_view text, std::string_view) { messages_.emplace_back(text); });
        shell_->setQuestionPresenter([this](std::string_view text, std::string_view) {
            messages_.emplace_back(text);
            return true;
        });
        shell_->setStartupDocument(document);
        ASSERT_TRUE(shell_->start());
    }
    bool shown(std::string_view text) const {
        for (const std::string& m : messages_)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    static std::string presetFile(const std::string& name) {
        DocumentBytes bytes;
        bytes.byte(2).text(name).text("fm_5band");
        // A few pairs keep the load short; the end mark closes the file.
        for (size_t i = 0; i < kFewPairs; ++i) bytes.pair(kFmPresetFileParameters[i], static_cast<int32_t>(i));
        return bytes.pair(0, 0).str();
    }

    QTemporaryDir dir_;
    QString previousFolder_;
    std::unique_ptr<Shell> shell_;
    std::vector<std::string> messages_;
};

TEST_F(OpenDocumentAtStart, APresetFileOpensOfflineAndNoConnectionIsTried) {
    start(file("Morning Drive.PRS", presetFile("Morning Drive")));
    EXPECT_EQ(shell_->panel().statusLineText(), "Morning Drive");
    EXPECT_EQ(shell_->panel().security().level(), -2); // a file without a unit
    for (int id : {menu::SavePreset, menu::SavePresetAs, menu::PrintPreset})
        EXPECT_TRUE(shell_->menu().isEnabled(id)) << id;
    EXPECT_FALSE(shown(connect_text::kDefaultNotFound));
    EXPECT_TRUE(shell_->mainWindow().hint()->isHidden()); // the file is shown, not the first-run note
}

TEST_F(OpenDocumentAtStart, WithoutAFileStartUpConnectsAsBefore) {
    start("");
    EXPECT_TRUE(shown(connect_text::kDefaultNotFound));
}

TEST_F(OpenDocumentAtStart, AFileOfAnotherKindIsRefusedWithItsName) {
    const std::string path = file("notes.txt", "hello");
    start(path);
    EXPECT_TRUE(shown(path + " is neither a preset file (.prs) nor a system file (.sya)."));
    EXPECT_FALSE(shell_->menu().isEnabled(menu::SavePreset));
}

TEST_F(OpenDocumentAtStart, ASystemFileGoesToTheSystemFileLoader) {
    // A file that stops after its format byte: the system loader's own message.
    const std::string path = file("site.sya", std::string(1, '\2'));
    start(path);
    EXPECT_TRUE(shown("File is corrupt.")) << (messages_.empty() ? "" : messages_.front());
    EXPECT_TRUE(shown(path)); // the message names the file
}

} // namespace
} // namespace tarvo::testing
