/*
 * Lets the user add, change and delete saved connections on a clone of the database, so the
 * database passed in is not edited here. rows_ holds one entry pointer for each list row, in the
 * same order, and a row number finds its entry through it. Selecting a row fills the fields;
 * finishing a field, picking a port or clicking the check box writes back to the selected entry.
 * While the list and rows_ are being changed, filling_ keeps the row handler from acting on a
 * half-updated pair. OK checks the address, stores all text fields once more and accepts.
 */
#include "connection/qt/edit_connection_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "connection/connection_target.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace tarvo {
namespace {

// Ports offered in the selector, COM 1 to COM 4; item index n - 1 stands for COM n.
constexpr int kPorts = 4;

QLineEdit* makeField(QWidget* parent, int id) {
    auto* field = tagControl(new QLineEdit(parent), id);
    field->setMaxLength(dialog_ids::kFieldLength);
    return field;
}

// The widget's limit counts UTF-16 units, the saved text counts bytes in code page 1252, so the
// length is enforced again after the conversion.
std::string fieldText(const QLineEdit* field) {
    std::string text = platform::toCp1252(field->text());
    if (text.size() > static_cast<size_t>(dialog_ids::kFieldLength)) text.resize(dialog_ids::kFieldLength);
    return text;
}

} // namespace

// settings is kept as a pointer and read again whenever a device is shown, so it must outlive the
// dialog; null is allowed and gives the default device names.
EditConnectionDialog::EditConnectionDialog(const ConnectionDatabase& database, bool passwordsKept,
                                           const platform::SettingsStore* settings, QWidget* parent)
    : QDialog(parent), clone_(database.clone()), settings_(settings), passwordsKept_(passwordsKept) {
    setWindowTitle(tr("Edit Connection"));
    setModal(true);
    tagControl(this, dialog_ids::kEditConnection);

    list_ = tagControl(new QListWidget(this), dialog_ids::kEditList);
    name_ = makeField(this, dialog_ids::kName);
    phone_ = makeField(this, dialog_ids::kPhone);
    password_ = makeField(this, dialog_ids::kPasswordField);
    password_->setEchoMode(QLineEdit::Password);
    modemInit_ = makeField(this, dialog_ids::kModemInit);
    address_ = makeField(this, dialog_ids::kIpAddress);
    address_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.:]*"), address_));
    address_->setPlaceholderText(tr("e.g. 192.168.0.10 or 192.168.0.10:2323"));
    port_ = tagControl(new QComboBox(this), dialog_ids::kPortSelector);
    for (int n = 1; n <= kPorts; ++n) {
        port_->addItem(QStringLiteral("COM %1").arg(n));
        port_->setItemData(n - 1, QString::fromStdString(comPortDevice(settings_, n)), Qt::ToolTipRole);
    }
    device_ = new QLabel(this);
    device_->setObjectName("comDevice");
    ethernet_ = tagControl(new QCheckBox(tr("Connect over Ethernet"), this), dialog_ids::kEthernet);
    note_ = new QLabel(this);
    note_->setObjectName("note");
    note_->setWordWrap(true);
    // Without a place to keep passwords the field is switched off and the note says why;
    // commitField then leaves the entry's password alone as well.
    if (!passwordsKept_) {
        password_->setEnabled(false);
        password_->setPlaceholderText(tr("not saved"));
        note_->setText(QString::fromLatin1(connect_text::kPasswordsNotKept));
    }

    auto* form = new QFormLayout;
    form->addRow(tr("Name:"), name_);
    form->addRow(tr("Password:"), password_);
    form->addRow(QString(), ethernet_);
    form->addRow(tr("IP address:"), address_);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(port_);
    portRow->addWidget(device_, 1);
    form->addRow(tr("Port:"), portRow);
    form->addRow(tr("Phone:"), phone_);
    form->addRow(tr("Modem init:"), modemInit_);

    auto* newButton = tagControl(new QPushButton(tr("New"), this), dialog_ids::kNew);
    auto* deleteButton = tagControl(new QPushButton(tr("Delete"), this), dialog_ids::kDelete);
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter could set off New
    // or Delete. Switched off, they leave Enter to OK.
    newButton->setAutoDefault(false);
    deleteButton->setAutoDefault(false);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(list_);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(newButton);
    listButtons->addWidget(deleteButton);
    listColumn->addLayout(listButtons);

    auto* top = new QHBoxLayout;
    top->addLayout(listColumn);
    top->addLayout(form, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    tagControl(buttons->button(QDialogButtonBox::Ok), dialog_ids::kOk);
    tagControl(buttons->button(QDialogButtonBox::Cancel), dialog_ids::kCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note_);
    layout->addWidget(buttons);

    // Tab follows the layout: the list and its buttons, then the fields top
    // to bottom, then OK and Cancel (disabled fields are passed over).
    const QList<QWidget*> tabOrder{list_,
                                   newButton,
                                   deleteButton,
                                   name_,
                                   password_,
                                   ethernet_,
                                   address_,
                                   port_,
                                   phone_,
                                   modemInit_,
                                   buttons->button(QDialogButtonBox::Ok),
                                   buttons->button(QDialogButtonBox::Cancel)};
    // Qt links tab stops in pairs, so each widget is chained to the one before it.
    for (qsizetype i = 1; i < tabOrder.size(); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Leaving a field also finishes the edit, so a click on another row stores the text in the old
    // entry before the selection moves.
    for (QLineEdit* field : {name_, phone_, password_, modemInit_, address_})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { commitField(field); });
    // activated comes only from the user's choice, not from setCurrentIndex, so showing an entry
    // never changes its port.
    connect(port_, &QComboBox::activated, this, [this](int index) {
        showDevice(index);
        if (ConnectionEntry* e = selected()) e->comPort = static_cast<uint8_t>(index + 1);
    });
    // clicked, unlike toggled, is not sent by setChecked, so filling in the fields does not write
    // to the entry.
    connect(ethernet_, &QCheckBox::clicked, this, [this](bool on) {
        if (ConnectionEntry* e = selected()) e->useEthernet = on;
        switchEnabledFields(on);
    });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!filling_ && row >= 0 && row < static_cast<int>(rows_.size())) showEntry(*rows_[static_cast<size_t>(row)]);
    });
    connect(newButton, &QPushButton::clicked, this, &EditConnectionDialog::addNew);
    connect(deleteButton, &QPushButton::clicked, this, &EditConnectionDialog::deleteSelected);
    connect(buttons, &QDialogButtonBox::accepted, this, &EditConnectionDialog::confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    port_->setCurrentIndex(0);
    showDevice(0);
    // Each item is added before its pointer is in rows_, so row changes are ignored until both are
    // complete.
    filling_ = true;
    clone_->rewind();
    while (ConnectionEntry* e = clone_->next()) {
        list_->addItem(platform::fromCp1252(e->name));
        rows_.push_back(e);
    }
    filling_ = false;
    // An empty database starts with one new entry, so the fields have something to write to.
    if (rows_.empty()) {
        addNew();
    } else {
        // filling_ is off again by now, so this row change makes the handler show the first entry.
        list_->setCurrentRow(0);
    }
}

EditConnectionDialog::~EditConnectionDialog() = default;

// The entry edits go to, or null for none. A current row alone is not enough: a list can have a
// current item that is not selected, and then no entry may be changed.
ConnectionEntry* EditConnectionDialog::selected() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size()) || !list_->currentItem() ||
        !list_->currentItem()->isSelected())
        return nullptr;
    return rows_[static_cast<size_t>(row)];
}

// setText does not send editingFinished, so none of these lines writes back to the entry.
void EditConnectionDialog::showEntry(const ConnectionEntry& e) {
    name_->setText(platform::fromCp1252(e.name));
    phone_->setText(platform::fromCp1252(e.phone));
    password_->setText(passwordsKept_ ? platform::fromCp1252(e.password) : QString());
    modemInit_->setText(platform::fromCp1252(e.modemInit));
    address_->setText(platform::fromCp1252(e.ipAddress));
    // A port outside 1 to 4 is displayed as COM 1, but the entry keeps its number until the user
    // picks another: port 3 gives index 2, port 7 gives index 0.
    const int index = e.comPort >= 1 && e.comPort <= kPorts ? e.comPort - 1 : 0;
    port_->setCurrentIndex(index);
    showDevice(index);
    ethernet_->setChecked(e.useEthernet);
    switchEnabledFields(e.useEthernet);
}

// Only the fields for the chosen kind of connection can be edited; the others keep their values.
// The password field is left out, since it depends on passwordsKept_ alone.
void EditConnectionDialog::switchEnabledFields(bool ethernet) {
    address_->setEnabled(ethernet);
    phone_->setEnabled(!ethernet);
    port_->setEnabled(!ethernet);
    modemInit_->setEnabled(!ethernet);
}

void EditConnectionDialog::showDevice(int index) {
    device_->setText(QString::fromStdString(comPortDevice(settings_, index + 1)));
}

// Checks the address field and updates the note with the outcome. Success puts back the passwords
// note, or clears the line when passwords are kept, so an earlier complaint does not linger.
bool EditConnectionDialog::addressAcceptable() {
    if (isValidUnitAddress(fieldText(address_))) {
        note_->setText(passwordsKept_ ? QString() : QString::fromLatin1(connect_text::kPasswordsNotKept));
        return true;
    }
    note_->setText(
        tr("Enter an address such as 192.168.0.10, a host name such as tarvo-1.studio or an IPv6 address in brackets "
           "such as [fd00::10], optionally followed by :port."));
    return false;
}

void EditConnectionDialog::commitField(QLineEdit* field) {
    ConnectionEntry* e = selected();
    if (!e) return; // after Delete: no entry to take the edit
    const std::string text = fieldText(field);
    if (field == name_) {
        e->name = text;
        // selected() returned an entry, so there is a current item here. Its label is made from
        // the converted text and shows what will be saved.
        list_->currentItem()->setText(platform::fromCp1252(text));
    } else if (field == phone_) {
        e->phone = text;
    } else if (field == password_) {
        // When passwords are not kept the field is blank, and storing it would wipe the entry's
        // password.
        if (passwordsKept_) e->password = text;
    } else if (field == modemInit_) {
        e->modemInit = text;
    } else if (field == address_) {
        // A refused address stays in the field while the entry keeps its former one.
        if (addressAcceptable()) e->ipAddress = text;
    }
}

// Fields that were already committed just store the same text again, so calling this at any time
// does no harm.
void EditConnectionDialog::commitAll() {
    for (QLineEdit* field : {name_, phone_, password_, modemInit_, address_}) commitField(field);
}

void EditConnectionDialog::addNew() {
    // New entries begin on COM 1 without Ethernet. Pointers to the other entries must stay valid
    // across add and remove, because rows_ goes on using them.
    ConnectionEntry* e = clone_->add(connect_text::kNewConnectionName, "", "", 1, false, "", "");
    rows_.push_back(e);
    filling_ = true;
    list_->addItem(QString::fromLatin1(connect_text::kNewConnectionName));
    // The row handler is held off here, and showEntry is called directly once the row is in place.
    list_->setCurrentRow(list_->count() - 1);
    filling_ = false;
    showEntry(*e);
    name_->setFocus();
    name_->selectAll();
}

void EditConnectionDialog::deleteSelected() {
    ConnectionEntry* e = selected();
    if (!e) return;
    const int row = list_->currentRow();
    // Taking an item out can make a neighbour current while rows_ still has the old length, and
    // the handler would then show the wrong entry.
    filling_ = true;
    // takeItem hands the item over to the caller, which has to delete it.
    delete list_->takeItem(row);
    rows_.erase(rows_.begin() + row);
    clone_->remove(e);
    // No neighbour is selected in its place. The fields still show the deleted entry's texts, but
    // selected() is null, so edits to them go nowhere.
    list_->setCurrentRow(-1);
    list_->clearSelection();
    filling_ = false;
}

void EditConnectionDialog::confirm() {
    // The address holds up OK only when it is in use: with Ethernet off its field is disabled, and
    // after Delete there is no entry to check.
    if (selected() && address_->isEnabled() && !addressAcceptable()) {
        address_->setFocus();
        return;
    }
    commitAll();
    accept();
}

} // namespace tarvo
