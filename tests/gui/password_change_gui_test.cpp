// "Change Password..." in the real program over a 9600-baud cable with the
// meters on: the unit's answer is awaited, and a change it confirmed may be
// kept as the saved connection's password in the credential store.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "app/change_password_dialog.h"
#include "connection/connect_flow.h"
#include "connection/connection_commands.h"
#include "connection/connection_database.h"
#include "connection/qt/keychain_credential_store.h"
#include "connection/saved_connections.h"
#include "gui/support/shell_fixture.h"
#include "link/link.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "tables/menu_ids.h"

namespace tarvo::testing {
namespace {

constexpr int kCablePort = 3;
constexpr const char* kSaveQuestion = "Save the new password for the connection \"Studio\" too?";

class PasswordChangeGui : public ShellFixture {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("TARVO_IN_KEYRING_SESSION") != QLatin1String("1"))
            GTEST_SKIP() << "run inside scripts/with-keyring.sh";
        unit_ = std::make_unique<SimProcess>(SimProcess::OnPty{}, std::vector<std::string>{"--baud", "9600"});
        ASSERT_TRUE(unit_->started());
        // COM 3 is the unit's pseudo-terminal.
        {
            platform::QtSettingsStore settings(QString::fromStdString(settingsFile()));
            ASSERT_TRUE(settings.writeText("COM" + std::to_string(kCablePort) + " Device", unit_->ptyPath()));
        }
        ShellFixture::SetUp();
        shell_->setQuestionPresenter([this](std::string_view text, std::string_view) {
            questions_.emplace_back(text);
            return answer_;
        });
        // The saved connection, its password in the credential store.
        ConnectionDatabase db;
        ConnectionEntry entry;
        entry.name = "Studio";
        entry.comPort = kCablePort;
        entry.password = "tarvo";
        db.add(entry);
        ASSERT_TRUE(saved_.passwordsKept());
        ASSERT_TRUE(saved_.save(db).ok);
        ASSERT_EQ(savedPassword(), "tarvo");
        connectStudio();
        messages_.clear();
    }
    void TearDown() override {
        ShellFixture::TearDown();
        unit_.reset();
    }
    void connectStudio() {
        ConnectionDatabase db;
        saved_.load(db);
        EXPECT_EQ(shell_->connectFlow().connectByName(db, "Studio"), 1);
        ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }, 15000)) << messages_.size();
    }
    std::string savedPassword() {
        ConnectionDatabase db;
        saved_.load(db);
        const ConnectionEntry* entry = db.find("Studio");
        return entry ? entry->password : std::string("<none>");
    }
    // Runs "Change Password...", typing the three texts and pressing OK once
    // the dialog is up (it is modal), and Cancel when it stays open.
    void changePassword(const QString& oldPw, const QString& newPw) {
        QTimer typist;
        QObject::connect(&typist, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != "dialog114" || !w->isVisible()) continue;
                typist.stop();
                w->findChild<QLineEdit*>(QStringLiteral("c%1").arg(ChangePasswordDialog::kOldField))->setText(oldPw);
                w->findChild<QLineEdit*>(QStringLiteral("c%1").arg(ChangePasswordDialog::kNewField))->setText(newPw);
                w->findChild<QLineEdit*>(QStringLiteral("c%1").arg(ChangePasswordDialog::kAgainField))->setText(newPw);
                w->findChild<QPushButton*>(QStringLiteral("c%1").arg(ChangePasswordDialog::kOkButton))->click();
                // After a refusal the dialog stays open with the fields as typed.
                if (w->isVisible())
                    w->findChild<QPushButton*>(QStringLiteral("c%1").arg(ChangePasswordDialog::kCancelButton))->click();
                return;
            }
        });
        typist.start(20);
        shell_->command(menu::ChangePassword);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> shown;
        for (const auto& m : messages_) shown.push_back(m.first);
        return shown;
    }
    // Disconnects and connects again with what the file and the store hold now.
    void reconnect() {
        shell_->command(menu::Disconnect);
        ASSERT_TRUE(spinUntil([&] { return !shell_->panel().link()->isConnected(); }));
        messages_.clear();
        ConnectionDatabase db;
        saved_.load(db);
        shell_->connectFlow().connectByName(db, "Studio");
        spinUntil([&] { return shell_->panel().sessionResult() == 0 || !messages_.empty(); }, 15000);
    }

    std::unique_ptr<SimProcess> unit_;
    KeychainCredentialStore store_;
    SavedConnections saved_{&store_, connectionFile()};
    std::vector<std::string> questions_;
    bool answer_ = true;
};

TEST_F(PasswordChangeGui, AConfirmedChangeIsOfferedForTheSavedConnectionAndKept) {
    spin(500); // the meter reports fill the line
    changePassword("tarvo", "fresh1");
    EXPECT_EQ(texts(), std::vector<std::string>{"Password changed successfully!"});
    EXPECT_EQ(questions_, std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(savedPassword(), "fresh1");
    reconnect();
    EXPECT_TRUE(messages_.empty()) << messages_[0].first;
    EXPECT_EQ(shell_->panel().sessionResult(), 0);
}

TEST_F(PasswordChangeGui, DecliningKeepsTheSavedPasswordAsItWas) {
    answer_ = false;
    spin(500);
    changePassword("tarvo", "fresh2");
    EXPECT_EQ(texts(), std::vector<std::string>{"Password changed successfully!"});
    EXPECT_EQ(questions_, std::vector<std::string>{kSaveQuestion});
    EXPECT_EQ(savedPassword(), "tarvo");
    // The unit takes the new one now: the saved entry is refused, as the user chose.
    reconnect();
    EXPECT_EQ(texts(), std::vector<std::string>{"Invalid password."});
}

TEST_F(PasswordChangeGui, ARefusedChangeOffersNothing) {
    spin(500);
    changePassword("wrong", "fresh3");
    EXPECT_EQ(texts(), std::vector<std::string>{"Error: Old password does not match the current one!"});
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(savedPassword(), "tarvo");
}

} // namespace
} // namespace tarvo::testing
