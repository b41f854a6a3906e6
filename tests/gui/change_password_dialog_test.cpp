// The "Change Password" dialog: its messages for the unit's answers, the
// masked fields and what is left of the typed texts once it closes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/change_password_dialog.h"
#include "link/link.h"
#include "support/qt_app.h"
#include "support/sim_process.h"

namespace tarvo::testing {
namespace {

// What the dialog handed to its change function, as bytes and not as Qt text, so the encoding can
// be checked too.
struct Call {
    std::string oldPassword;
    std::string newPassword;
    std::string newAgain;
};

// A dialog whose change answers with the next scripted result and whose
// messages are kept.
class ChangePassword : public ::testing::Test {
protected:
    // The application object must exist before any widget is made. The change function reads next
    // when it is called, so a test can set the answer after the dialog is up, and change it
    // between two presses.
    void SetUp() override {
        qtApp();
        makeDialog([this](const std::string& o, const std::string& n, const std::string& a) {
            calls.push_back({o, n, a});
            return next;
        });
    }
    // Replaces an earlier dialog, so field and button pointers taken before the call are no longer
    // valid. Messages go to the list instead of a box that would wait for the user, and show()
    // returns at once where exec() would block the test.
    void makeDialog(ChangePasswordDialog::ChangeFunction change) {
        dialog.emplace(
            std::move(change), [this](const QString& text) { messages.push_back(text.toStdString()); }, nullptr);
        dialog->show();
    }
    // The dialog names its controls "c" and their number, so id 5 is looked up as "c5". The result
    // is null when there is no such line edit.
    QLineEdit* field(int id) const { return dialog->findChild<QLineEdit*>(QStringLiteral("c%1").arg(id)); }
    QPushButton* button(int id) const { return dialog->findChild<QPushButton*>(QStringLiteral("c%1").arg(id)); }
    void type(const QString& oldPw, const QString& newPw, const QString& again) {
        field(ChangePasswordDialog::kOldField)->setText(oldPw);
        field(ChangePasswordDialog::kNewField)->setText(newPw);
        field(ChangePasswordDialog::kAgainField)->setText(again);
    }
    std::vector<QString> typed() const {
        return {field(ChangePasswordDialog::kOldField)->text(), field(ChangePasswordDialog::kNewField)->text(),
                field(ChangePasswordDialog::kAgainField)->text()};
    }
    // click() runs the whole change before it returns, so the calls and messages can be checked
    // right after it.
    void pressOk() { button(ChangePasswordDialog::kOkButton)->click(); }
    void expectFieldsEmpty() {
        for (const QString& t : typed()) EXPECT_TRUE(t.isEmpty()) << t.toStdString();
    }

    // Optional, so that it can be built after the application object and built again with another
    // change function.
    std::optional<ChangePasswordDialog> dialog;
    int32_t next = 0;
    std::vector<Call> calls;
    std::vector<std::string> messages;
};

TEST_F(ChangePassword, OpensEmptyWithMaskedFieldsAndTheFocusInTheFirst) {
    EXPECT_EQ(dialog->windowTitle(), "Change Password");
    EXPECT_TRUE(dialog->isModal());
    for (int id :
         {ChangePasswordDialog::kOldField, ChangePasswordDialog::kNewField, ChangePasswordDialog::kAgainField}) {
        ASSERT_NE(field(id), nullptr) << id;
        EXPECT_EQ(field(id)->echoMode(), QLineEdit::Password) << id;
        EXPECT_EQ(field(id)->maxLength(), 99) << id;
        EXPECT_TRUE(field(id)->text().isEmpty()) << id;
    }
    // Asks the dialog for its own focus child, which is set even where the platform does not make
    // the window active.
    EXPECT_EQ(dialog->focusWidget(), field(ChangePasswordDialog::kOldField));
    ASSERT_NE(button(ChangePasswordDialog::kOkButton), nullptr);
    ASSERT_NE(button(ChangePasswordDialog::kCancelButton), nullptr);
    EXPECT_TRUE(button(ChangePasswordDialog::kOkButton)->isDefault());
}

struct ResultCase {
    int32_t result;
    const char* message;
    bool closes;
};

class ChangeResult : public ChangePassword, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ChangeResult, ShowsItsMessageAndClosesOnlyOnSuccess) {
    const ResultCase& c = GetParam();
    next = c.result;
    type("old one", "n\u00e9w", "n\u00e9w");
    pressOk();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].oldPassword, "old one");
    // The accented letter is one byte here, its Windows-1252 form, where UTF-8 would have two.
    EXPECT_EQ(calls[0].newPassword, "n\xe9w");
    EXPECT_EQ(calls[0].newAgain, "n\xe9w");
    // Comparing the whole list also shows that there was one message and no more.
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    if (c.closes) {
        // The dialog object outlives its closing, so its fields can still be read to see that they
        // were wiped.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        expectFieldsEmpty();
    } else {
        EXPECT_EQ(typed(), (std::vector<QString>{"old one", "n\u00e9w", "n\u00e9w"}));
    }
}

// Only 0 closes the dialog. The codes 101, 102 and -3 have texts of their own, and the other codes
// tried here, positive or negative, share the unknown error.
INSTANTIATE_TEST_SUITE_P(
    ChangePassword, ChangeResult,
    ::testing::Values(ResultCase{0, "Password changed successfully!", true},
                      ResultCase{101, "Error: Old password does not match the current one!", false},
                      ResultCase{102, "Error: New passwords do not match!", false},
                      ResultCase{-3,
                                 "The Tarvo did not answer in time: it is not known whether the password was "
                                 "changed. The next login shows which password the unit takes.",
                                 false},
                      ResultCase{-7, "Unknown error!", false}, ResultCase{-6, "Unknown error!", false},
                      ResultCase{-1, "Unknown error!", false}, ResultCase{1, "Unknown error!", false}));

TEST_F(ChangePassword, ARefusedChangeCanBeTriedAgain) {
    next = 101;
    type("wrong", "a", "a");
    pressOk();
    // Only the old password is typed again; the refused attempt left the other two fields filled.
    field(ChangePasswordDialog::kOldField)->setText("right");
    next = 0;
    pressOk();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].oldPassword, "right");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ChangePassword, EnterInAFieldIsOk) {
    type("old", "new", "new");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // A line edit passes Return on to its dialog, which presses the default button. One recorded
    // call means the key was not taken twice.
    QCoreApplication::sendEvent(field(ChangePasswordDialog::kAgainField), &enter);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ChangePassword, EscapeSendsNothingAndWipesTheFields) {
    type("old", "new", "new");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key is sent to a field, as it would be while typing, and has to get from there to the
    // dialog.
    QCoreApplication::sendEvent(field(ChangePasswordDialog::kOldField), &escape);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(dialog->isVisible());
    expectFieldsEmpty();
}

TEST_F(ChangePassword, CancelSendsNothingAndWipesTheFields) {
    type("old", "new", "new");
    button(ChangePasswordDialog::kCancelButton)->click();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    expectFieldsEmpty();
}

TEST_F(ChangePassword, ClosingByTheWindowWipesTheFields) {
    type("old", "new", "new");
    dialog->close();
    EXPECT_TRUE(calls.empty());
    expectFieldsEmpty();
}

TEST_F(ChangePassword, WindowsCharactersGoAsTheirBytes) {
    type("\u20acuro", "\u00fc\u00df", "\u00fc\u00df");
    pressOk();
    ASSERT_EQ(calls.size(), 1u);
    // The euro sign is the single byte 80 in Windows-1252. The escape ends before the "u", which
    // is not a hex digit.
    EXPECT_EQ(calls[0].oldPassword, "\x80uro");
    EXPECT_EQ(calls[0].newPassword, "\xfc\xdf");
}

TEST_F(ChangePassword, ACharacterWithoutWindowsFormIsRefusedNotAltered) {
    for (int id :
         {ChangePasswordDialog::kOldField, ChangePasswordDialog::kNewField, ChangePasswordDialog::kAgainField}) {
        // Cleared for each round so that one message is expected each time. The calls are not
        // cleared, as none may be made in any round.
        messages.clear();
        // Fills all three fields again, so that in each round just one of them holds the character
        // that cannot be sent.
        type("old", "new", "new");
        field(id)->setText(QString::fromUtf8("\xce\xa9mega")); // a Greek capital omega
        pressOk();
        EXPECT_TRUE(calls.empty()) << id;
        ASSERT_EQ(messages.size(), 1u) << id;
        EXPECT_NE(messages[0].find("Windows-1252"), std::string::npos) << messages[0];
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(field(id)->text(), QString::fromUtf8("\xce\xa9mega"));
    }
}

TEST_F(ChangePassword, NoMoreThan99CharactersAreTaken) {
    // The field cuts the text to its limit of 99 as it is set; the change then goes ahead with
    // what is left.
    type(QString(120, u'x'), "new", "new");
    pressOk();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].oldPassword, std::string(99, 'x'));
}

// Against the simulated unit, logged in over TCP.
TEST_F(ChangePassword, TheUnitChecksTheOldPasswordAndTheRepetition) {
    SimProcess unit;
    ASSERT_TRUE(unit.started());
    Link link;
    ASSERT_EQ(link.startThread(), 0);
    ASSERT_EQ(link.connect(unit.target()), 0);
    ASSERT_EQ(link.login("tarvo"), 0);
    // The scripted dialog is replaced by one that asks the real link, so calls and next play no
    // part here while messages still fills. The dialog outlives the link, so OK must not be
    // pressed after this test's body.
    makeDialog([&link](const std::string& o, const std::string& n, const std::string& a) {
        return link.changePassword(o, n, a);
    });

    type("guess", "fresh1", "fresh1");
    pressOk();
    type("tarvo", "fresh1", "fresh2");
    pressOk();
    EXPECT_TRUE(dialog->isVisible());
    // Correcting the repetition is enough, because the refusal kept the old and new passwords in
    // their fields.
    field(ChangePasswordDialog::kAgainField)->setText("fresh1");
    pressOk();
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Error: Old password does not match the current one!",
                                        "Error: New passwords do not match!", "Password changed successfully!"}));
    EXPECT_FALSE(dialog->isVisible());
    expectFieldsEmpty();

    // The new password is the one the unit takes now.
    ASSERT_EQ(link.logout(), 0);
    ASSERT_EQ(link.disconnect(), 0);
    // The unit serves one user at a time and may not have seen the close yet:
    // it answers "busy" until it has.
    int32_t connected = result::UnitBusy;
    // At most 50 attempts with 100 ms between them, so 4.9 s of waiting in all. Any answer other
    // than busy ends the loop, and the assertion after it then decides.
    for (int attempt = 0; attempt < 50 && connected == result::UnitBusy; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        connected = link.connect(unit.target());
    }
    ASSERT_EQ(connected, 0);
    EXPECT_EQ(link.login("tarvo"), result::WrongPassword);
    // A refused login must leave the connection open, since the next login uses it without
    // connecting again.
    ASSERT_TRUE(link.isConnected());
    EXPECT_EQ(link.login("fresh1"), 0);
    int passwdLines = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this counts
    // the lines that begin with the command.
    for (const std::string& l : unit.receivedLines()) passwdLines += l.rfind("passwd", 0) == 0;
    // One line for each press of OK: even the change with two different new passwords went to the
    // unit, which is the one that refused it.
    EXPECT_EQ(passwdLines, 3);
    link.logout();
    link.disconnect();
    link.stopThread();
}

} // namespace
} // namespace tarvo::testing
