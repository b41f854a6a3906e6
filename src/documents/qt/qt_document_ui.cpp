/*
 * Gives the file operations their windows and their waiting. Message boxes go through a
 * replaceable hook, and one progress window at a time is created by openProgress(), moved by
 * setProgress() and given up by closeProgress(). Pumping and posting do nothing when their hook is
 * not set, while a pause without a hook still lasts its full time.
 */
#include "documents/qt/qt_document_ui.h"

#include <QMessageBox>
#include <chrono>
#include <thread>

#include "documents/document_messages.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Stop: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

bool QtDocumentUi::showMessageBox(const std::string& text, MessageIcon icon, bool question, QWidget* owner) {
    // A plain message gets only an OK button, so its result matters only for questions.
    QMessageBox box(qtIcon(icon), platform::fromCp1252(document_text::kCaption), platform::fromCp1252(text),
                    question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner);
    return box.exec() == QMessageBox::Ok;
}

QtDocumentUi::QtDocumentUi(QWidget* mainWindow, Hooks hooks) : mainWindow_(mainWindow), hooks_(std::move(hooks)) {
    // The default is set once here, because message() and askOkCancel() call the hook without
    // testing it.
    if (!hooks_.messages) hooks_.messages = showMessageBox;
}

// The main window is the progress window's parent and may have deleted it already. The QPointer is
// null then, and deleting null does nothing.
QtDocumentUi::~QtDocumentUi() { delete progress_.data(); }

void QtDocumentUi::message(const std::string& text, MessageIcon icon) {
    hooks_.messages(text, icon, false, mainWindow_);
}

bool QtDocumentUi::askOkCancel(const std::string& text) {
    return hooks_.messages(text, MessageIcon::Question, true, mainWindow_);
}

void QtDocumentUi::openProgress(const std::string& title, const std::string& text, int range) {
    // A window that is still open is used again and restarted with the new texts and range.
    if (!progress_) progress_ = new ProgressWindow(mainWindow_);
    progress_->start(title, text, range);
    progress_->show();
}

void QtDocumentUi::setProgress(int position) {
    if (progress_) progress_->setPosition(position);
}

void QtDocumentUi::closeProgress() {
    if (!progress_) return;
    progress_->hide();
    // Deletion waits for the event loop, as events of the window may still be in progress.
    // Clearing the pointer at once makes later setProgress() calls harmless and the next
    // openProgress() create a new window.
    progress_->deleteLater();
    progress_ = nullptr;
}

void QtDocumentUi::pumpPending() {
    if (hooks_.pumpPending) hooks_.pumpPending();
}

void QtDocumentUi::pause(int ms) {
    if (hooks_.pause) {
        hooks_.pause(ms);
        return;
    }
    // The steady clock keeps the length of the pause independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        pumpPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void QtDocumentUi::postLinkEvent(int32_t id, int64_t first, int64_t second) {
    if (hooks_.postLinkEvent) hooks_.postLinkEvent(id, first, second);
}

} // namespace tarvo
