#pragma once
#include <QPointer>
#include <functional>
#include <string_view>

#include "files/connect_ui.h"
#include "files/connection_dialogs.h"
#include "files/dialogs/connecting_window.h"

class QWidget;

namespace tarvo {

namespace platform {
class SettingsStore;
}

// How a message box is shown: text, caption, owner (null: none). The shell
// passes its own (for example one that keeps link events queued meanwhile);
// the default is a QMessageBox with an OK button.
using MessageShower = std::function<void(std::string_view text, std::string_view caption, QWidget* owner)>;

// The connect flow's windows on Qt: "Connecting..." and Password owned by
// the main window, messages with the caption "Connect".
class QtConnectUi final : public ConnectUi {
public:
    explicit QtConnectUi(QWidget* mainWindow, MessageShower messages = {});
    ~QtConnectUi() override;

    void openConnecting() override;
    void startTicks(std::function<void()> tick, int stepMs) override;
    void showConnectingIcon(int iconId) override;
    void closeConnecting() override;
    std::optional<std::string> askPassword() override;
    void showMessage(std::string_view text) override;

    ConnectingWindow* connectingWindow() const { return window_; }
    // For tests: what replaces the Password dialog.
    void setPasswordSource(std::function<std::optional<std::string>()> source) { passwordSource_ = std::move(source); }

private:
    QWidget* mainWindow_;
    MessageShower messages_;
    QPointer<ConnectingWindow> window_;
    std::function<std::optional<std::string>()> passwordSource_;
};

// The Select Connection and Edit Connection dialogs, modal on the main window.
class QtConnectionDialogs final : public ConnectionDialogs {
public:
    QtConnectionDialogs(QWidget* mainWindow, const platform::SettingsStore* settings, MessageShower messages = {});

    void runSelect(const ConnectionDatabase& database,
                   const std::function<void(const std::string& name)>& connect) override;
    std::unique_ptr<ConnectionDatabase> runEdit(const ConnectionDatabase& database, bool passwordsKept) override;
    void showMessage(std::string_view text, std::string_view caption, bool ownerless) override;

private:
    QWidget* mainWindow_;
    const platform::SettingsStore* settings_;
    MessageShower messages_;
};

// The default message box.
void showMessageBox(std::string_view text, std::string_view caption, QWidget* owner);

} // namespace tarvo
