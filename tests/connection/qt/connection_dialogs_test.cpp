/*
 * Operates the select, edit and password dialogs through their real widgets, found by control id,
 * and compares what the widgets show with the entries behind them. The edit dialog works on its
 * own copy of the database, which edited() exposes; the caller's database stays as it was until
 * the copy is accepted. Entries hold one byte per character, while the widgets hold Unicode, so
 * several checks compare the same text in both forms. The last test joins the dialogs to the
 * commands and to a file on disk.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

#include "connection/connect_flow.h"
#include "connection/connection_commands.h"
#include "connection/connection_database.h"
#include "support/text_settings.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"
#include "connection/qt/edit_connection_dialog.h"
#include "connection/qt/password_dialog.h"
#include "connection/qt/qt_connect_ui.h"
#include "connection/qt/select_connection_dialog.h"
#include "connection/saved_connections.h"
#include "support/fake_connect.h"
#include "support/memory_credential_store.h"
#include "support/temp_folder.h"
#include "platform/settings_store.h"
#include "support/qt_app.h"

namespace tarvo {
namespace {

namespace id = dialog_ids;

// A missing control is reported with its id, which tells the failures apart when many controls are
// fetched through this one helper.
template <class W>
W* control(const QWidget* dialog, int controlId) {
    W* w = findControl<W>(dialog, controlId);
    EXPECT_NE(w, nullptr) << controlId;
    return w;
}

// Types into a field and moves the keyboard focus away, as a user would.
void typeInto(QWidget& dialog, int field, const QString& text, int next = id::kEditList) {
    // Leaving the field is what hands the text to the entry, so the final setFocus is the commit
    // and not mere tidying. Selecting everything first makes the typed text replace the old one.
    // next must be a control other than field, or the focus would not move.
    auto* edit = control<QLineEdit>(&dialog, field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    control<QWidget>(&dialog, next)->setFocus();
}

using Settings = tarvo::testing::TextSettings;

class DialogTest : public ::testing::Test {
protected:
    // The first entry is dialled through COM 2 and the second uses Ethernet, so changing the row
    // also changes which fields are enabled. The byte B5 in the first name lies outside ASCII and
    // shows whether the conversion between entry bytes and widget text is right.
    DialogTest() {
        tarvo::testing::qtApp();
        db.add("Studio \xB5", "5551234", "pw", 2, false, "", "ATM0");
        db.add("Tower", "", "", 1, true, "127.0.0.1:2323", "");
    }
    ConnectionDatabase db;
    Settings settings;
};

TEST_F(DialogTest, SelectListsNamesAndConnectsToTheChoice) {
    std::vector<std::string> chosen;
    SelectConnectionDialog dialog(db, [&](const std::string& n) { chosen.push_back(n); });
    auto* list = control<QListWidget>(&dialog, id::kSelectList);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Studio \xC2\xB5"));
    EXPECT_EQ(list->currentRow(), 0);
    control<QPushButton>(&dialog, id::kOk)->click();
    // The callback gets the name as the database stores it, with the single byte B5, not the C2 B5
    // of the UTF-8 form compared above.
    EXPECT_EQ(chosen, std::vector<std::string>{"Studio \xB5"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    SelectConnectionDialog again(db, [&](const std::string& n) { chosen.push_back(n); });
    auto* list2 = control<QListWidget>(&again, id::kSelectList);
    list2->setCurrentRow(1);
    // The signal is emitted by hand instead of simulating a mouse, so the row has to be made
    // current first, as a real double click would do.
    emit list2->itemDoubleClicked(list2->item(1));
    EXPECT_EQ(chosen.back(), "Tower");
}

TEST_F(DialogTest, SelectWithAnEmptyDatabaseHasOkDisabled) {
    ConnectionDatabase empty;
    int calls = 0;
    SelectConnectionDialog dialog(empty, [&](const std::string&) { ++calls; });
    EXPECT_FALSE(control<QPushButton>(&dialog, id::kOk)->isEnabled());
    EXPECT_EQ(control<QListWidget>(&dialog, id::kSelectList)->count(), 0);
    // With nothing to choose, the callback must not run on this way out either.
    control<QPushButton>(&dialog, id::kCancel)->click();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(DialogTest, EditWithAnEmptyDatabaseStartsWithOneNewConnection) {
    ConnectionDatabase empty;
    // An empty database would leave the fields with no entry to edit, so the dialog adds one to
    // its copy. The database passed in is still empty at the end of the test.
    EditConnectionDialog dialog(empty, true, nullptr);
    dialog.show();
    auto* list = control<QListWidget>(&dialog, id::kEditList);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "NewConnection");
    EXPECT_EQ(dialog.edited().size(), 1u);
    const ConnectionEntry& e = dialog.edited().entries().front();
    EXPECT_EQ(e, (ConnectionEntry{"NewConnection", "", "", 1, false, "", ""}));
    EXPECT_FALSE(control<QLineEdit>(&dialog, id::kIpAddress)->isEnabled());
    // The whole name is preselected, so the user's first keystroke replaces the placeholder.
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kName)->selectedText(), "NewConnection");
    EXPECT_TRUE(empty.empty());
}

TEST_F(DialogTest, EditShowsEntriesPortsAndEthernetSwitchesFields) {
    // Only COM 2 has a device in the settings. Its path appears in the label because the first
    // entry uses that port, while COM 1 falls back to /dev/ttyS0 in its tooltip.
    settings.texts["COM2 Device"] = "/dev/ttyUSB7";
    EditConnectionDialog dialog(db, true, &settings);
    dialog.show();
    auto* port = control<QComboBox>(&dialog, id::kPortSelector);
    ASSERT_EQ(port->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(port->itemText(i), QStringLiteral("COM %1").arg(i + 1));
    // The list index is the port number less one: COM 2 is index 1.
    EXPECT_EQ(port->currentIndex(), 1);
    EXPECT_EQ(dialog.findChild<QLabel*>("comDevice")->text(), "/dev/ttyUSB7");
    EXPECT_EQ(port->itemData(0, Qt::ToolTipRole).toString(), "/dev/ttyS0");
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kPhone)->text(), "5551234");
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kModemInit)->text(), "ATM0");
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kPasswordField)->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(control<QLineEdit>(&dialog, id::kPhone)->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(&dialog, id::kIpAddress)->isEnabled());

    auto* ethernet = control<QCheckBox>(&dialog, id::kEthernet);
    ethernet->click();
    // The check box changes the copy at once; unlike the text fields it does not wait for the
    // focus to move.
    EXPECT_TRUE(dialog.edited().entries().front().useEthernet);
    EXPECT_TRUE(control<QLineEdit>(&dialog, id::kIpAddress)->isEnabled());
    for (int off : {id::kPhone, id::kModemInit, id::kPortSelector})
        EXPECT_FALSE(control<QWidget>(&dialog, off)->isEnabled()) << off;

    // Tower is an Ethernet entry too, so the box stays checked, but now because the new row was
    // loaded. The port going from index 1 to 0 shows that disabled controls are refilled as well.
    control<QListWidget>(&dialog, id::kEditList)->setCurrentRow(1);
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kIpAddress)->text(), "127.0.0.1:2323");
    EXPECT_TRUE(ethernet->isChecked());
    EXPECT_EQ(port->currentIndex(), 0);
}

TEST_F(DialogTest, EditTakesFieldsOnFocusLossAndRenamesTheLine) {
    EditConnectionDialog dialog(db, true, nullptr);
    dialog.show();
    // Keyboard focus belongs to the active window. Unless the dialog is active, its fields may
    // never gain and lose focus, and the typed texts would not reach the entry.
    QApplication::setActiveWindow(&dialog);
    typeInto(dialog, id::kName, "Renamed");
    typeInto(dialog, id::kPhone, "999");
    typeInto(dialog, id::kModemInit, QString(120, 'x'));
    auto* port = control<QComboBox>(&dialog, id::kPortSelector);
    // A combo box sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it. Index 3 becomes port 4.
    emit port->activated(3);
    const ConnectionEntry& e = dialog.edited().entries().front();
    EXPECT_EQ(e.name, "Renamed");
    EXPECT_EQ(e.phone, "999");
    // 120 characters were typed and the first 99 are kept, the same limit the password dialog
    // sets.
    EXPECT_EQ(e.modemInit, std::string(99, 'x'));
    EXPECT_EQ(e.comPort, 4);
    auto* list = control<QListWidget>(&dialog, id::kEditList);
    EXPECT_EQ(list->item(0)->text(), "Renamed");
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(db.entries().front().name, "Studio \xB5"); // the clone only
}

TEST_F(DialogTest, AddressFieldAcceptsDottedAddressWithOptionalPort) {
    EditConnectionDialog dialog(db, true, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Tower is the Ethernet entry; for the first entry the address field would be disabled and
    // could not take the keystrokes.
    control<QListWidget>(&dialog, id::kEditList)->setCurrentRow(1);
    typeInto(dialog, id::kIpAddress, "10.0.0.9:4000");
    EXPECT_EQ(dialog.edited().entries().back().ipAddress, "10.0.0.9:4000");
    typeInto(dialog, id::kIpAddress, "10.0.0:x");
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kIpAddress)->text(), "10.0.0:"); // letters never get in
    // The unfinished text stays in the field for the user to correct, but it is not taken into the
    // entry, which keeps its last valid address.
    EXPECT_EQ(dialog.edited().entries().back().ipAddress, "10.0.0.9:4000");
    control<QPushButton>(&dialog, id::kOk)->click();
    EXPECT_EQ(dialog.result(), 0); // not closed while the address is not one
    typeInto(dialog, id::kIpAddress, "10.0.0.10");
    control<QPushButton>(&dialog, id::kOk)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.edited().entries().back().ipAddress, "10.0.0.10");
}

TEST_F(DialogTest, NewAndDelete) {
    EditConnectionDialog dialog(db, true, nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* list = control<QListWidget>(&dialog, id::kEditList);
    control<QPushButton>(&dialog, id::kNew)->click();
    control<QPushButton>(&dialog, id::kNew)->click();
    ASSERT_EQ(list->count(), 4);
    // Each new entry goes to the end and becomes the current one, so after two of them the last of
    // the rows 0 to 3 is selected. Their equal names are no obstacle, since names need not be
    // unique.
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(dialog.edited().entries().back().name, "NewConnection");
    EXPECT_FALSE(control<QLineEdit>(&dialog, id::kIpAddress)->isEnabled());

    list->setCurrentRow(1);
    control<QPushButton>(&dialog, id::kDelete)->click();
    ASSERT_EQ(list->count(), 3);
    // After a deletion no row is current, not even a neighbouring one. Text typed from here on has
    // no entry to go to, which the name list below confirms.
    EXPECT_EQ(list->currentItem(), nullptr);
    EXPECT_EQ(control<QLineEdit>(&dialog, id::kName)->text(), "Tower"); // the fields keep their texts
    typeInto(dialog, id::kName, "goes nowhere");
    std::vector<std::string> names;
    for (const ConnectionEntry& e : dialog.edited().entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Studio \xB5", "NewConnection", "NewConnection"}));
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Studio \xC2\xB5"));
}

TEST_F(DialogTest, PasswordFieldIsOffWithoutACredentialStore) {
    // The second argument tells whether passwords can be kept. With false the field is off and
    // empty even though the first entry has a password, and the note has text to show.
    EditConnectionDialog dialog(db, false, nullptr);
    EXPECT_FALSE(control<QLineEdit>(&dialog, id::kPasswordField)->isEnabled());
    EXPECT_TRUE(control<QLineEdit>(&dialog, id::kPasswordField)->text().isEmpty());
    EXPECT_FALSE(dialog.findChild<QLabel*>("note")->text().isEmpty());
}

TEST_F(DialogTest, PasswordDialogIsMaskedAndLimited) {
    PasswordDialog dialog;
    auto* field = control<QLineEdit>(&dialog, id::kPasswordEntry);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_EQ(field->maxLength(), 99);
    // exec() blocks in its own event loop, so the input is queued beforehand and runs once that
    // loop has started.
    QTimer::singleShot(0, &dialog, [&] {
        // The literal is split because a hex escape swallows every hex digit after it, and the c
        // of "cret" is one. The two UTF-8 bytes C3 A9 make one character, which password() returns
        // as the single byte E9.
        field->insert(QString::fromUtf8("s\xC3\xA9"
                                        "cret"));
        control<QPushButton>(&dialog, id::kOk)->click();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.password(), "s\xE9"
                                 "cret");
}

// The commands with the real dialogs: Cancel after edits leaves the file as it was.
TEST_F(DialogTest, EditCancelLeavesConnectDatByteForByte) {
    tarvo::testing::TempFolder dir;
    tarvo::testing::MemoryCredentialStore store;
    SavedConnections saved(&store, dir.file("connect.dat"));
    // The commands get their connections through saved and not from the fixture's db, so the file
    // has to exist before they run.
    ASSERT_TRUE(saved.save(db).ok);
    const std::string before = tarvo::testing::TempFolder::read(dir.file("connect.dat"));
    std::vector<std::string> messages;
    MessageShower shower = [&](std::string_view t, std::string_view, QWidget*) { messages.emplace_back(t); };
    QtConnectionDialogs dialogs(nullptr, &settings, shower);
    tarvo::testing::Log log;
    tarvo::testing::FakeConnectUi ui(log);
    tarvo::testing::FakeSession session(log);
    ConnectFlow flow(session, ui);
    ConnectionCommands commands(saved, flow, dialogs);

    auto editThen = [](int button) {
        // editCommand blocks while its dialog is open, so the steps are queued before the call and
        // find the dialog as the active modal widget. The timer fires once, so each editCommand
        // needs its own editThen.
        QTimer::singleShot(0, [button] {
            auto* dialog = qobject_cast<EditConnectionDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            typeInto(*dialog, id::kName, "Edited");
            control<QPushButton>(dialog, id::kNew)->click();
            // New has moved the selection to the added entry. Going back to row 0 makes Delete hit
            // the renamed first entry, so Edited, Tower, NewConnection becomes Tower,
            // NewConnection.
            control<QListWidget>(dialog, id::kEditList)->setCurrentRow(0);
            control<QPushButton>(dialog, id::kDelete)->click();
            control<QPushButton>(dialog, button)->click();
        });
    };
    editThen(id::kCancel);
    commands.editCommand();
    EXPECT_EQ(tarvo::testing::TempFolder::read(dir.file("connect.dat")), before);
    EXPECT_EQ(commands.database().entries().front().name, "Studio \xB5");

    editThen(id::kOk);
    commands.editCommand();
    std::vector<std::string> names;
    for (const ConnectionEntry& e : commands.database().entries()) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Tower", "NewConnection"}));
    ConnectionDatabase back;
    // Reading the file again shows that OK changed the saved connections and not just the database
    // in memory.
    saved.load(back);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace tarvo
