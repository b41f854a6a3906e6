#pragma once
#include <QPointer>
#include <functional>
#include <string_view>

#include "connection/connect_ui.h"
#include "connection/connection_dialogs.h"
#include "connection/qt/connecting_window.h"
#include "platform/qt/message_shower.h"

class QWidget;

namespace tarvo {

namespace platform {
class SettingsStore;
}

// The connect flow's windows on Qt: "Connecting..." and Password owned by
// the main window, messages with the caption "Connect".
class QtConnectUi final : public ConnectUi {
public:
    explicit QtConnectUi(QWidget* mainWindow, MessageShower messages = {});
    ~QtConnectUi() override;

    void openConnecting(std::string_view target, std::function<void()> cancel) override;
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

// The Select Connection and Edit Connection dialogs, modal on the main
// window. The chosen connection is reached once Select Connection has closed.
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

} // namespace tarvo
