/*
 * Asks the user for a password in a modal dialog and returns it as Windows-1252 bytes. The static
 * call builds the dialog, runs it and reads the field before the dialog goes out of scope, so
 * callers need not keep a window.
 */
#include "connection/qt/password_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Password"));
    setModal(true);
    tagControl(this, dialog_ids::kPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Password:"), this));
    field_ = tagControl(new QLineEdit(this), dialog_ids::kPasswordEntry);
    // Masks the display only; text() still returns what was typed.
    field_->setEchoMode(QLineEdit::Password);
    field_->setMaxLength(dialog_ids::kFieldLength);
    layout->addWidget(field_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    tagControl(buttons->button(QDialogButtonBox::Ok), dialog_ids::kOk);
    tagControl(buttons->button(QDialogButtonBox::Cancel), dialog_ids::kCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    field_->setFocus();
}

std::string PasswordDialog::password() const { return platform::toCp1252(field_->text()); }

std::optional<std::string> PasswordDialog::ask(QWidget* parent) {
    PasswordDialog dialog(parent);
    // OK on an empty field returns an empty string, which differs from the nullopt of Cancel, so
    // callers must test for a value, not for text.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.password();
}

} // namespace tarvo
