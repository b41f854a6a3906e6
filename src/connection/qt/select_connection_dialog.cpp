/*
 * Builds a modal list of the database's entry names and hands the chosen one to a callback. A row
 * carries its name twice: converted for display, and as raw bytes for the callback. OK and a
 * double click both end in connectSelected, so the two routes behave alike, while Cancel closes
 * the dialog without calling back.
 */
#include "connection/qt/select_connection_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "connection/connection_database.h"
#include "tables/dialog_ids.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

SelectConnectionDialog::SelectConnectionDialog(const ConnectionDatabase& database, Connect onConnect, QWidget* parent)
    : QDialog(parent), connect_(std::move(onConnect)) {
    setWindowTitle(tr("Select Connection"));
    setModal(true);
    tagControl(this, dialog_ids::kSelectConnection);
    auto* layout = new QVBoxLayout(this);
    list_ = tagControl(new QListWidget(this), dialog_ids::kSelectList);
    for (const ConnectionEntry& e : database.entries()) {
        auto* item = new QListWidgetItem(platform::fromCp1252(e.name), list_);
        // The line's entry by its exact bytes (the shown text may not carry them back).
        item->setData(Qt::UserRole, QByteArray(e.name.data(), static_cast<qsizetype>(e.name.size())));
    }
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = tagControl(buttons->button(QDialogButtonBox::Ok), dialog_ids::kOk);
    tagControl(buttons->button(QDialogButtonBox::Cancel), dialog_ids::kCancel);
    layout->addWidget(buttons);
    // Selecting row 0 gives OK a current item from the start; without entries there is no row to
    // select and OK is disabled.
    if (list_->count() > 0) list_->setCurrentRow(0);
    ok_->setEnabled(list_->count() > 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectConnectionDialog::connectSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { connectSelected(); });
}

void SelectConnectionDialog::connectSelected() {
    QListWidgetItem* item = list_->currentItem();
    // Without a current row nothing is called and the dialog stays open.
    if (!item) return;
    const QByteArray name = item->data(Qt::UserRole).toByteArray();
    // The callback runs before accept(), so the dialog is not closed until it returns.
    if (connect_) connect_(std::string(name.constData(), static_cast<size_t>(name.size())));
    accept();
}

} // namespace tarvo
