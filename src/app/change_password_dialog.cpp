/*
 * Asks for the old password once and the new one twice, and hands all three to a caller-supplied
 * function. tryChange() converts the texts to Windows-1252, calls that function and turns its
 * result code into a message; only success closes the dialog. Typed text is overwritten where
 * possible, both in the converted copies and in the fields.
 */
#include "app/change_password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "link/result_codes.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

namespace {

constexpr const char* kTitle = "Change Password";
constexpr const char* kProgramTitle = "Tarvo";
constexpr const char* kChanged = "Password changed successfully!";
constexpr const char* kOldWrong = "Error: Old password does not match the current one!";
constexpr const char* kNewDiffer = "Error: New passwords do not match!";
// No answer in time: the unit may have made the change or not.
constexpr const char* kOutcomeUnknown =
    "The Tarvo did not answer in time: it is not known whether the password was changed. The next login "
    "shows which password the unit takes.";
constexpr const char* kUnknown = "Unknown error!";
constexpr const char* kNotSendable =
    "Error: A password holds a character the unit cannot take. Use only Western European (Windows-1252) "
    "characters.";

void wipe(std::string& text) {
    // A plain memset ahead of clear() could be optimised away, as nothing reads the bytes
    // afterwards; explicit_bzero is not.
    explicit_bzero(text.data(), text.size());
    text.clear();
}

// Overwrites the characters of text when it is their only holder.
void wipe(QString& text) {
    // On shared text, begin() would first make a private copy, and the fill would reach only that
    // copy.
    if (!text.isEmpty() && text.isDetached()) std::fill(text.begin(), text.end(), QChar(u'\0'));
    text.clear();
}

// The typed texts as the unit gets them; wiped when they go.
struct TypedPasswords {
    std::array<std::string, 3> bytes;
    // Runs on each way out of tryChange(), including the early return for a character that cannot
    // be sent.
    ~TypedPasswords() {
        for (std::string& b : bytes) wipe(b);
    }
};

// The Windows-1252 form of text, or false when a character has none (the
// form would hold a stand-in instead of what was typed).
bool toUnitText(const QString& text, std::string& bytes) {
    bytes = platform::toCp1252(text);
    QString back = platform::fromCp1252(bytes);
    const bool same = back == text;
    wipe(back);
    // After a false result bytes is empty, so no half-converted password stays behind.
    if (!same) wipe(bytes);
    return same;
}

QLineEdit* passwordField(QWidget* parent, int id) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("c%1").arg(id));
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(ChangePasswordDialog::kMaxLength);
    return field;
}

} // namespace

ChangePasswordDialog::ChangePasswordDialog(ChangeFunction change, MessageFunction message, QWidget* parent)
    : QDialog(parent), change_(std::move(change)), message_(std::move(message)) {
    setObjectName("dialog114");
    setWindowTitle(kTitle);
    setModal(true);
    auto* box = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The order old, new, repeated is the order in which tryChange() passes the texts on.
    fields_ = {passwordField(this, kOldField), passwordField(this, kNewField), passwordField(this, kAgainField)};
    form->addRow(new QLabel("Old password:", this), fields_[0]);
    form->addRow(new QLabel("New password:", this), fields_[1]);
    form->addRow(new QLabel("New password:", this), fields_[2]);
    box->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("c%1").arg(kOkButton));
    ok->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("c%1").arg(kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &ChangePasswordDialog::tryChange);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    box->addWidget(buttons);
    fields_[0]->setFocus();
}

// Covers a dialog destroyed without done(). The fields are still alive here, since Qt deletes
// child widgets later, in the base class destructor.
ChangePasswordDialog::~ChangePasswordDialog() { wipeFields(); }

// accept() and reject() both end here, so Ok and Cancel alike empty the fields, and do so before
// finished() is emitted.
void ChangePasswordDialog::done(int result) {
    wipeFields();
    QDialog::done(result);
}

void ChangePasswordDialog::showMessage(const QString& text) {
    // A supplied handler replaces the modal box entirely.
    if (message_) {
        message_(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, kProgramTitle, text, QMessageBox::Ok, this);
    box.exec();
}

void ChangePasswordDialog::tryChange() {
    TypedPasswords typed;
    for (size_t i = 0; i < fields_.size(); ++i) {
        QString text = fields_[i]->text().left(kMaxLength);
        const bool sendable = toUnitText(text, typed.bytes[i]);
        text.clear(); // still shared with the field, which is wiped on closing
        if (!sendable) {
            showMessage(kNotSendable);
            fields_[i]->setFocus();
            return;
        }
    }
    // Without a change function the result is Refused, which has no case of its own below and
    // shows the unknown error.
    const int32_t r = change_ ? change_(typed.bytes[0], typed.bytes[1], typed.bytes[2]) : result::Refused;
    switch (r) {
    case result::Ok:
        showMessage(kChanged);
        accept();
        return;
    // The failure cases return without closing, so the entries stay in the fields for another try.
    case result::OldPasswordWrong: showMessage(kOldWrong); return;
    case result::NewPasswordsDiffer: showMessage(kNewDiffer); return;
    case result::Timeout: showMessage(kOutcomeUnknown); return;
    default: showMessage(kUnknown); return;
    }
}

// setText, unlike clear, also drops the field's undo history, which holds
// the typed characters.
void ChangePasswordDialog::wipeFields() {
    for (QLineEdit* field : fields_) {
        if (!field) continue;
        // The order matters: held takes a reference, setText makes the field let go of its own,
        // and only then can wipe() find held to be the sole holder and overwrite the characters.
        QString held = field->text();
        field->setText(QString());
        wipe(held);
    }
}

} // namespace tarvo
