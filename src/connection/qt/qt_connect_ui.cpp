/*
 * Puts the connect flow and the connection dialogs on screen. One class keeps at most one
 * Connecting window behind a guarded pointer, which openConnecting fills and closeConnecting
 * clears; ticks and icons asked for while it is null do nothing. The other runs each dialog on the
 * stack and hands back its outcome. Both show messages through a shower that falls back to
 * showMessageBox when an empty one is passed.
 */
#include "connection/qt/qt_connect_ui.h"

#include <QMessageBox>

#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "connection/qt/connecting_window.h"
#include "connection/qt/edit_connection_dialog.h"
#include "connection/qt/password_dialog.h"
#include "connection/qt/select_connection_dialog.h"
#include "platform/qt/qt_text.h"

namespace tarvo {

QtConnectUi::QtConnectUi(QWidget* mainWindow, MessageShower messages)
    : mainWindow_(mainWindow), messages_(messages ? std::move(messages) : MessageShower(showMessageBox)) {}

// Deletes at once, not through the event loop. The pointer is null when no window is open or the
// window was already destroyed, and deleting null does nothing.
QtConnectUi::~QtConnectUi() { delete window_.data(); }

void QtConnectUi::openConnecting(std::string_view target, std::function<void()> cancel) {
    closeConnecting();
    window_ = new ConnectingWindow(platform::fromCp1252(target), mainWindow_);
    window_->setCancelHandler(std::move(cancel));
    window_->show();
}

void QtConnectUi::startTicks(std::function<void()> tick, int stepMs) {
    if (window_) window_->startTicks(std::move(tick), stepMs);
}

void QtConnectUi::showConnectingIcon(int iconId) {
    if (window_) window_->showIcon(iconId);
}

void QtConnectUi::closeConnecting() {
    if (!window_) return;
    // Possibly from inside the window's own timer: stop now, delete later.
    window_->stopTicks();
    // deleteLater takes effect only back in the event loop, so the window is hidden first.
    // Clearing the pointer at once lets openConnecting make a new window while the old one still
    // waits for its deletion.
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
}

std::optional<std::string> QtConnectUi::askPassword() {
    if (passwordSource_) return passwordSource_();
    return PasswordDialog::ask(mainWindow_);
}

void QtConnectUi::showMessage(std::string_view text) { messages_(text, connect_text::kConnectCaption, mainWindow_); }

QtConnectionDialogs::QtConnectionDialogs(QWidget* mainWindow, const platform::SettingsStore* settings,
                                         MessageShower messages)
    : mainWindow_(mainWindow), settings_(settings),
      messages_(messages ? std::move(messages) : MessageShower(showMessageBox)) {}

void QtConnectionDialogs::runSelect(const ConnectionDatabase& database,
                                    const std::function<void(const std::string& name)>& connect) {
    // The dialog is gone before the attempt starts: the Connecting window
    // and the messages are never hidden behind it.
    std::optional<std::string> chosen;
    {
        SelectConnectionDialog dialog(
            database, [&chosen](const std::string& name) { chosen = name; }, mainWindow_);
        dialog.exec();
    }
    // Still empty when the dialog was closed without a choice; then no attempt starts.
    if (chosen) connect(*chosen);
}

std::unique_ptr<ConnectionDatabase> QtConnectionDialogs::runEdit(const ConnectionDatabase& database,
                                                                 bool passwordsKept) {
    EditConnectionDialog dialog(database, passwordsKept, settings_, mainWindow_);
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return dialog.takeDatabase();
}

void QtConnectionDialogs::showMessage(std::string_view text, std::string_view caption, bool ownerless) {
    messages_(text, caption, ownerless ? nullptr : mainWindow_);
}

} // namespace tarvo
