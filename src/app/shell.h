#pragma once
#include <QObject>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/menu_model.h"
#include "app/meter_refresh_pace.h"
#include "app/shell_options.h"
#include "app/shell_services.h"
#include "documents/qt/file_commands.h"
#include "printing/qt/print_commands.h"
#include "platform/settings_store.h"

class QMessageBox;

namespace tarvo {

namespace platform {
class CredentialStore;
class MainThreadEventQueue;
class QtEventPump;
class QtSettingsStore;
class QtTimerHost;
} // namespace platform

class InputHold;
class InputRouter;
class LinkEventHandler;
class MainThreadWait;
class MainWindow;
class Panel;
class QtPanelWindows;
class AutoReconnect;
class ConnectFlow;
class ConnectionCommands;
class KeychainCredentialStore;
class PanelSessionPort;
class QtConnectUi;
class QtConnectionDialogs;
class QtDocumentUi;
class ScheduleScriptsWindows;
class TriggerEditors;
class SavedConnections;
class WindowMemory;

// The program: builds the process-wide objects in start-up order, runs the
// main loop and takes everything down in shutdown order. It owns the panel
// (which owns the link), the main window and the meters pane's timers.
class Shell final : public QObject, public ShellServices {
    Q_OBJECT
public:
    // settings may be null: the user's own store is used.
    explicit Shell(std::unique_ptr<platform::SettingsStore> settings = nullptr, ShellOptions options = {});
    ~Shell() override;

    // Start-up from the windows on; returns false when they cannot be made.
    bool start();
    // start() and the main loop; the exit code (kConnectFailedExit, without
    // the main loop, when the connection the options named did not come up).
    int run();
    // Whether the connection the options named failed at start-up.
    bool startupConnectFailed() const { return startupConnectFailed_; }
    // Ends the program the way closing the main window does (log out,
    // disconnect, exit code 0). Asked during start-up, the program ends as
    // soon as start-up is over, without entering the main loop.
    void requestQuit();

    Panel& panel() { return *panel_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    MenuModel& menu() { return menu_; }
    LinkEventHandler& linkEvents() { return *linkEvents_; }
    const MeterRefreshPace& meterPace() const { return meterPace_; }
    InputRouter& input() { return *input_; }
    MainThreadWait& waits() { return *waits_; }
    QtPanelWindows& panelWindows() { return *windows_; }
    bool autoConnect() const { return autoConnect_; }

    // A preset or system file to open offline at start-up (the program was
    // started with it, from the file manager); set before start(). With one,
    // start-up does not connect to the last unit on its own.
    void setStartupDocument(std::string path) { startupDocument_ = std::move(path); }
    // Opens a preset (".prs") or system (".sya") file as the File menu's Open
    // commands do after their dialog; false when it did not open.
    bool openDocument(const std::string& path);

    void command(int id);
    void timer(int id);
    void setZoom(int percent);

    // ShellServices
    void setTitle(std::string_view title) override;
    void showMessage(std::string_view text, std::string_view caption) override;
    void showLostLink(std::string_view text, std::string_view caption) override;
    void updateMenus(bool disconnected) override;
    void showDisconnected(bool logoutFirst) override;
    std::string currentConnectionName() const override;
    bool storeLastConnection(std::string_view name) override;
    void restartScheduleTimer() override;
    void notifyTriggerEditors() override;
    void clearFilePreset() override;
    void connectionLost() override;

    // Where message boxes go; tests record them instead of showing them.
    using MessagePresenter = std::function<void(std::string_view text, std::string_view caption)>;
    void setMessagePresenter(MessagePresenter presenter) { presenter_ = std::move(presenter); }
    // Where the reboot question goes (true: Yes); tests answer it themselves.
    using Question = std::function<bool(std::string_view text, std::string_view caption)>;
    void setQuestionPresenter(Question question) { question_ = std::move(question); }
    // Replaces the File menu's file dialogs (tests); empty: Qt's dialog.
    void setFileDialog(FileDialogRunner dialog) { fileDialog_ = std::move(dialog); }
    // Replaces the print dialog (tests); empty: Qt's dialog.
    void setPrinterChooser(PrinterChooser chooser) { printerChooser_ = std::move(chooser); }

    // The saved connection of the session (the connect flow's, unless a
    // test named one itself).
    void setCurrentConnectionName(std::string name) { currentConnection_ = std::move(name); }
    ConnectionCommands& connections() { return *connections_; }
    ConnectFlow& connectFlow() { return *flow_; }
    TriggerEditors& triggerEditors() { return *triggerEditors_; }
    ScheduleScriptsWindows& scheduleScripts() { return *scheduleScripts_; }
    bool autoReconnect() const { return autoReconnect_; }

private:
    void changePassword();
    // After a change the unit confirmed: the session's connection uses the
    // new password, and the user may keep it as the saved one.
    void passwordChanged(const std::string& newPassword);
    void shutdown();
    void clockTick();
    // While Auto-Reconnect waits for its next try: the title counts down to it.
    void showReconnectCountdown();
    // The user took over (connect, disconnect, Auto-Reconnect off): no more
    // tries, and no countdown left in the title.
    void stopReconnect();
    void closeLostLinkNote();
    void meterRefresh();
    // Back to the meter refresh's 30 ms, if it was resting.
    void wakeMeterRefresh();
    void toggleAutoConnect();
    void toggleAutoReconnect();
    void buildConnections();
    // The one-time copy of an older connection file, told to the user.
    void importConnectionFile();
    // The connection at start-up: the one the options name, else the auto connect.
    void connectAtStartup();
    void writeLog(std::string_view event);
    std::string connectionNameForLog() const;
    void buildFileCommands();
    void buildScriptEditors();
    void rebootUnit();
    // The main window's hint shows while no unit is connected and no file is shown.
    void refreshHint();
    // What a printout made now says about its origin, in its footer.
    PrintIdentity printIdentity() const;
    // A Yes/No question with the caption "Tarvo" (or the replaced presenter's answer).
    bool askYesNo(const std::string& text, QMessageBox::StandardButton defaultButton);

    std::unique_ptr<platform::SettingsStore> settings_;
    ShellOptions options_;
    bool startupConnectFailed_ = false;
    // The device of each COM port, 1 to kComPorts, as the settings had them at start-up.
    std::vector<std::string> comDevices_;
    std::unique_ptr<platform::MainThreadEventQueue> events_;
    std::unique_ptr<Panel> panel_;
    MenuModel menu_;
    std::unique_ptr<LinkEventHandler> linkEvents_;
    std::unique_ptr<platform::QtEventPump> pump_;
    std::unique_ptr<InputHold> inputHold_;
    std::unique_ptr<MainThreadWait> waits_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<QtPanelWindows> windows_;
    std::unique_ptr<platform::QtTimerHost> timers_;
    MeterRefreshPace meterPace_;
    MainWindow* mainWindow_ = nullptr;
    std::unique_ptr<WindowMemory> windowMemory_;
    bool autoConnect_ = false;
    bool autoReconnect_ = false;
    std::unique_ptr<KeychainCredentialStore> keychain_; // when the options name no store
    platform::CredentialStore* credentials_ = nullptr;
    std::unique_ptr<SavedConnections> saved_;
    std::unique_ptr<PanelSessionPort> sessionPort_;
    std::unique_ptr<QtConnectUi> connectUi_;
    std::unique_ptr<ConnectFlow> flow_;
    std::unique_ptr<QtConnectionDialogs> dialogs_;
    std::unique_ptr<ConnectionCommands> connections_;
    std::unique_ptr<AutoReconnect> reconnect_;
    std::unique_ptr<QtDocumentUi> documentUi_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<PrintCommands> printCommands_;
    std::unique_ptr<TriggerEditors> triggerEditors_;
    std::unique_ptr<ScheduleScriptsWindows> scheduleScripts_;
    bool shutDown_ = false;
    bool quitRequested_ = false;
    std::string currentConnection_;
    std::string startupDocument_;
    MessagePresenter presenter_;
    QPointer<QMessageBox> lostLinkNote_; // the lost link's note while Auto-Reconnect tries
    Question question_;
    FileDialogRunner fileDialog_;
    PrinterChooser printerChooser_;
};

} // namespace tarvo
