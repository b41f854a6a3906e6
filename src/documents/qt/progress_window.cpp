#include "documents/qt/progress_window.h"

#include <QLabel>
#include <algorithm>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("d%1").arg(kDialogId));
    setProperty("dialogId", kDialogId);
    setModal(false);
    // No close button: the operation closes the window when it is done.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    text_ = tagControl(new QLabel(this), kTextId);
    bar_ = tagControl(new QProgressBar(this), kBarId);
    bar_->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(bar_);
    setMinimumWidth(280);
}

void ProgressWindow::start(std::string_view title, std::string_view text, int range) {
    setWindowTitle(platform::fromCp1252(title));
    text_->setText(platform::fromCp1252(text));
    bar_->setRange(0, range > 0 ? range : 0);
    bar_->setValue(0);
}

void ProgressWindow::setPosition(int position) {
    // The bar stays at its end when more pairs come than the list holds.
    bar_->setValue(std::min(position, bar_->maximum()));
}

int ProgressWindow::position() const { return bar_->value(); }

int ProgressWindow::range() const { return bar_->maximum(); }

} // namespace tarvo
