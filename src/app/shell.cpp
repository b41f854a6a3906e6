#include "app/shell.h"

#include <QApplication>
#include <QMessageBox>
#include <QThreadPool>
#include <algorithm>

#include "app/input_hold.h"
#include "panel/input_router.h"
#include "app/link_event_handler.h"
#include "app/main_thread_wait.h"
#include "app/main_window.h"
#include "app/first_run_hint.h"
#include "app/window_memory.h"
#include "tables/menu_ids.h"
#include "app/qt_panel_windows.h"
#include "connection/auto_reconnect.h"
#include "connection/com_port_devices.h"
#include "connection/silence_limit.h"
#include "connection/connect_flow.h"
#include "app/support_log.h"
#include "connection/connect_messages.h"
#include "connection/connection_commands.h"
#include "connection/connection_file_import.h"
#include "connection/connection_target.h"
#include "connection/qt/keychain_credential_store.h"
#include "connection/qt/qt_connect_ui.h"
#include "documents/qt/qt_document_ui.h"
#include "platform/setting_names.h"
#include "scripts/qt/schedule_scripts_window.h"
#include "scripts/qt/trigger_editor.h"
#include "app/panel_session_port.h"
#include "connection/saved_connections.h"
#include "connection/serial_port_problem.h"
#include "link/link.h"
#include "operations/preset_operations.h"
#include "operations/schedule_operations.h"
#include "operations/system_operations.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "platform/main_thread_event_queue.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_timer_host.h"
#include "widgets/edit_field.h"
#include "widgets/widget.h"
#include "tables/control_ids.h"
#include "tables/timer_ids.h"
#include "link/link_events.h"

namespace tarvo {
namespace {

constexpr const char* kDisconnectedTitle = "Tarvo Remote: <disconnected>";
// The unit sends its reports several times a second: silent this long, they have stopped.
constexpr int64_t kReportsStoppedMs = 1000;

} // namespace

Shell::Shell(std::unique_ptr<platform::SettingsStore> settings, ShellOptions options)
    : settings_(settings ? std::move(settings) : std::make_unique<platform::QtSettingsStore>()),
      options_(std::move(options)), events_(std::make_unique<platform::MainThreadEventQueue>()) {
    // Meter reports only change what the next meter refresh draws, so they
    // wait for that tick instead of waking the main loop each time.
    static_assert(link_event::Meters == platform::MainThreadEventQueue::kMeterEvent,
                  "the queue merges repeats of the link's meter event");
    events_->setQuietEvent(link_event::Meters);
    // The panel and its link; the link thread waits for requests from here on.
    panel_ = std::make_unique<Panel>();
    auto link = std::make_unique<Link>();
    link->setEventSink(events_.get());
    link->setSilenceLimit(silenceLimitMs(*settings_));
    // COM ports are the devices the settings name ("COM<n> Device"), read
    // once here: the link opens its transport on its own thread.
    comDevices_ = comPortDevices(settings_.get());
    link->setTransportFactory(transportFactoryFor(comDevices_));
    panel_->setOwnedLink(std::move(link));
    panel_->setErrorCountSource([this] { return panel_->link() ? panel_->link()->errorCount() : 0; });
    // The operations' pauses: painting and timers go on, input waits, as in every other wait.
    const auto pause = [this](int ms) { waits_->pause(ms); };
    bindPresetOperations(*panel_, PresetOperationOptions{.pause = pause});
    bindScheduleOperations(*panel_, ScheduleOperationOptions{.pause = pause});
    bindSystemOperations(*panel_);
    panel_->link()->startThread();
    // The permanent pages: base strip, meter strip, status line.
    panel_->buildBasePages();

    linkEvents_ = std::make_unique<LinkEventHandler>(*panel_, *this);
    pump_ = std::make_unique<platform::QtEventPump>(*events_, [this](const platform::LinkEvent& e) {
        wakeMeterRefresh();
        linkEvents_->handle(e.id, e.first, e.second);
    });
    inputHold_ = std::make_unique<InputHold>();
    waits_ = std::make_unique<MainThreadWait>(*pump_, *inputHold_);
    panel_->link()->setMainThreadWaiter([this](const std::function<bool()>& done) { waits_->until(done); });
    panel_->link()->setRequestGuard([this] { return !waits_->inside(); });
}

Shell::~Shell() { shutdown(); }

bool Shell::start() {
    // The panes are small: Qt's painting is quicker on this thread alone than
    // with its hand-offs of larger fills to a thread pool.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // The main window with its two panes.
    windows_ = std::make_unique<QtPanelWindows>(*panel_);
    input_ = std::make_unique<InputRouter>(*panel_, [this](int w) { windows_->invalidateBlockWindow(w); });
    windows_->setInput(input_.get());
    windows_->setEventPump(pump_.get());
    auto* window = new MainWindow(
        menu_, [this]() -> const QImage& { return windows_->meterImage(); },
        [this]() -> const QImage& { return windows_->controlImage(); }, *input_, [this](int id) { command(id); });
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    mainWindow_ = window;
    windows_->setMainWindow(window);
    timers_ = std::make_unique<platform::QtTimerHost>([this](int id) { timer(id); });
    panel_->attachWindows(windows_.get(), timers_.get());
    windowMemory_ = std::make_unique<WindowMemory>(*settings_);
    windows_->setWindowMemory(windowMemory_.get());
    if (auto zoom = settings_->readNumber(setting_name::kZoom)) setZoom(*zoom);
    windowMemory_->restoreMainWindow(*window);
    window->show();
    panel_->invalidateAll();
    panel_->drawMeterStrip();
    panel_->drawPanel();
    window->activateWindow();

    // "Auto Connect" and "Auto-Reconnect" with their check marks.
    autoConnect_ = settings_->readNumber(setting_name::kAutoConnect).value_or(0) != 0;
    menu_.setChecked(menu::AutoConnect, autoConnect_);
    autoReconnect_ = settings_->readNumber(setting_name::kAutoReconnect).value_or(0) != 0;
    menu_.setChecked(menu::AutoReconnect, autoReconnect_);
    mainWindow_->syncMenu();

    buildFileCommands();
    buildScriptEditors();
    if (!startupDocument_.empty()) openDocument(startupDocument_);
    refreshHint();

    // The saved connections, and the connect to the last one.
    buildConnections();
    {
        platform::QtEventPump::Hold hold(*pump_);
        importConnectionFile();
        connectAtStartup();
    }

    // Meter refresh and the clock tick.
    timers_->setTimer(timer_id::MeterRefresh, meterPace_.periodMs());
    timers_->setTimer(timer_id::Clock, 1000);
    return true;
}

int Shell::run() {
    if (!start()) return 1;
    if (startupConnectFailed_) {
        shutdown();
        return kConnectFailedExit;
    }
    // A quit asked for during start-up came before the main loop, which
    // Qt's quit does not reach.
    const int code = quitRequested_ ? 0 : QApplication::exec();
    shutdown();
    return code;
}

bool Shell::openDocument(const std::string& path) {
    platform::QtEventPump::Hold hold(*pump_);
    return fileCommands_ && fileCommands_->openDocument(path);
}

void Shell::requestQuit() {
    quitRequested_ = true;
    if (mainWindow_) mainWindow_->close();
}

void Shell::buildConnections() {
    auto messages = [this](std::string_view text, std::string_view caption, QWidget*) { showMessage(text, caption); };
    credentials_ = options_.credentials;
    if (!credentials_) {
        keychain_ = std::make_unique<KeychainCredentialStore>();
        credentials_ = keychain_.get();
    }
    saved_ = std::make_unique<SavedConnections>(credentials_, options_.connectionFile);
    sessionPort_ = std::make_unique<PanelSessionPort>(*panel_, options_.log);
    connectUi_ = std::make_unique<QtConnectUi>(mainWindow_, messages);
    flow_ = std::make_unique<ConnectFlow>(*sessionPort_, *connectUi_);
    flow_->setPortProblem([this](const ConnectionEntry& entry) {
        return entry.comPort >= 1 && entry.comPort <= comDevices_.size()
                   ? serialPortProblem(comDevices_[entry.comPort - 1])
                   : std::string();
    });
    dialogs_ = std::make_unique<QtConnectionDialogs>(mainWindow_, settings_.get(), messages);
    connections_ = std::make_unique<ConnectionCommands>(*saved_, *flow_, *dialogs_);
    reconnect_ = std::make_unique<AutoReconnect>(
        *timers_, timer_id::Reconnect,
        [this] {
            writeLog("reconnect try: " + connectionNameForLog());
            const int32_t code = flow_->reconnect();
            if (code == result::Ok) writeLog("reconnected: " + connectionNameForLog());
            if (code == result::Ok) closeLostLinkNote();
            if (code == result::InvalidArgument) setTitle(kDisconnectedTitle); // nothing to try: no more tries
            return code;
        },
        [this](std::string_view text) {
            panel_->setStatusLineText(text);
            panel_->drawMeterStrip();
            showReconnectCountdown();
        });
}

void Shell::importConnectionFile() {
    if (options_.importFrom.empty()) return;
    const ConnectionFileImport imported =
        tarvo::importConnectionFile(credentials_, options_.importFrom, options_.connectionFile);
    if (const std::string text = connectionFileImportMessage(imported); !text.empty()) {
        writeLog(text);
        showMessage(text, connect_text::kShellCaption);
    }
}

void Shell::connectAtStartup() {
    if (!options_.connectName) {
        // A file to look at keeps the program off-line.
        connections_->startup(autoConnect_ && startupDocument_.empty(), settings_.get());
        return;
    }
    const bool attempted = connections_->startupConnect(*options_.connectName) != 0;
    startupConnectFailed_ = !attempted || sessionPort_->lastOpenResult() != result::Ok || flow_->lastAttemptTimedOut();
}

void Shell::writeLog(std::string_view event) {
    if (options_.log) options_.log->write(event);
}

// The log is UTF-8 like the paths in it; names are Windows-1252.
std::string Shell::connectionNameForLog() const {
    return platform::fromCp1252(currentConnectionName()).toUtf8().toStdString();
}

void Shell::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (timers_) {
        for (int id :
             {timer_id::MeterRefresh, timer_id::ValueChange, timer_id::Clock, timer_id::Schedule, timer_id::Reconnect})
            timers_->killTimer(id);
    }
    // The logout and disconnect of the panel's destruction wait plainly:
    // no windows are left to paint.
    if (panel_ && panel_->link()) {
        panel_->link()->setMainThreadWaiter({});
        panel_->link()->setRequestGuard({});
    }
    if (panel_) panel_->attachWindows(nullptr, nullptr);
    if (panel_) panel_->setScriptEditorCloser({});
    scheduleScripts_.reset();
    triggerEditors_.reset();
    printCommands_.reset();
    fileCommands_.reset();
    documentUi_.reset();
    if (mainWindow_ && windowMemory_) windowMemory_->rememberMainWindow(*mainWindow_);
    delete mainWindow_;
    mainWindow_ = nullptr;
    windows_.reset();
    // Logs out, disconnects and stops the link thread, in that order.
    panel_.reset();
    pump_.reset();
}

void Shell::timer(int id) {
    switch (id) {
    case timer_id::MeterRefresh: meterRefresh(); break;
    case timer_id::ValueChange:
        timers_->killTimer(timer_id::ValueChange);
        panel_->valueChangeTimerExpired();
        break;
    case timer_id::Clock: clockTick(); break;
    case timer_id::Reconnect:
        // Timers run inside waits too, but a new session must not start
        // there: try again once the wait is over.
        if (waits_->inside())
            timers_->setTimer(timer_id::Reconnect, 500);
        else if (reconnect_)
            reconnect_->timerFired();
        break;
    case timer_id::Schedule:
        timers_->killTimer(timer_id::Schedule);
        if (panel_->currentPageId() == page_id::Schedule && panel_->contentPage()) {
            for (int button : {control_id::NewDaypartButton, control_id::ModifyDaypartButton})
                if (Widget* w = panel_->contentPage()->find(button)) w->setEnabled(true);
        }
        panel_->schedulePage().setButtonsLocked(false);
        // The list shows what the unit reported, not what it held before a change.
        panel_->refreshDaypartList();
        panel_->drawPanel();
        break;
    default: break;
    }
}

void Shell::meterRefresh() {
    pump_->drain(); // the meter reports queued since the last tick
    if (panel_->box().isOpen()) {
        // Link events wait while a panel message box is open: keep the
        // meters, the preset text and the clock moving from here.
        linkEvents_->showMeters();
        linkEvents_->showPresetStatus();
        panel_->updateClockLabel();
    }
    panel_->drawMeterStrip();
    if (panel_->blockWindows().anyOpen()) panel_->blockWindows().refresh(false);
    const Link* link = panel_->link();
    const bool canMove = (link && link->isConnected()) || panel_->box().isOpen() || windows_->anyBlockWindow();
    if (const int period = meterPace_.afterRefresh(canMove, windows_->meterPaneLastChanged()))
        timers_->setTimer(timer_id::MeterRefresh, period);
}

void Shell::wakeMeterRefresh() {
    if (shutDown_ || !timers_) return; // the timers have stopped for good
    if (const int period = meterPace_.wake()) timers_->setTimer(timer_id::MeterRefresh, period);
}

void Shell::clockTick() {
    showReconnectCountdown();
    if (panel_->sessionResult() != 0) return;
    // The clock runs on between the unit's reports, not once they have stopped.
    if (Link* link = panel_->link(); link && link->silentForMs() > kReportsStoppedMs) return;
    int h = panel_->clockHour(), m = panel_->clockMinute(), s = panel_->clockSecond() + 1;
    if (s >= 60) {
        s = 0;
        ++m;
    }
    if (m >= 60) {
        m = 0;
        ++h;
    }
    if (h >= 24) h = 0;
    panel_->setClockTime(h, m, s);
    panel_->updateClockLabel();
    if (panel_->currentPageId() == page_id::System && panel_->contentPage()) {
        Widget* field = panel_->contentPage()->find(control_id::CurrentTime);
        if (field && field->kind() == WidgetType::EditField && field->state() != WidgetState::Engaged) {
            static_cast<EditField*>(field)->setTime(h, m, s);
            panel_->drawPanel();
        }
    }
}

void Shell::setTitle(std::string_view title) {
    if (mainWindow_) mainWindow_->setWindowTitle(platform::fromCp1252(title));
}

void Shell::showMessage(std::string_view text, std::string_view caption) {
    // Once the program is ending no one reads a message, and a modal box
    // opened now would hold the end up until someone closed it.
    if (quitRequested_) return;
    if (presenter_) {
        presenter_(text, caption);
        return;
    }
    platform::QtEventPump::Hold hold(*pump_);
    QMessageBox::information(mainWindow_, platform::fromCp1252(caption), platform::fromCp1252(text));
}

void Shell::showLostLink(std::string_view text, std::string_view caption) {
    if (!autoReconnect_ || !reconnect_) {
        showMessage(text, caption);
        return;
    }
    // The tries must not wait for a click: a note that stays until the link is back.
    if (presenter_) {
        presenter_(text, caption);
        return;
    }
    closeLostLinkNote();
    lostLinkNote_ = new QMessageBox(QMessageBox::Information, platform::fromCp1252(caption), platform::fromCp1252(text),
                                    QMessageBox::Ok, mainWindow_);
    lostLinkNote_->setAttribute(Qt::WA_DeleteOnClose);
    lostLinkNote_->setModal(false);
    lostLinkNote_->show();
}

void Shell::closeLostLinkNote() {
    if (lostLinkNote_) lostLinkNote_->close();
}

void Shell::showReconnectCountdown() {
    if (!reconnect_ || !reconnect_->waiting() || panel_->sessionResult() == 0) return;
    setTitle(std::string(kDisconnectedTitle) + ", reconnecting in " + std::to_string(reconnect_->secondsToNextTry()) +
             " s");
}

void Shell::stopReconnect() {
    const bool wasWaiting = reconnect_->waiting();
    reconnect_->stop();
    if (wasWaiting && panel_->sessionResult() != 0) setTitle(kDisconnectedTitle);
}

void Shell::updateMenus(bool disconnected) {
    const int level = panel_->security().level();
    Link* link = panel_->link();
    const bool serial = link && link->transportKind() == 1;
    menu_.update(disconnected, level, panel_->security().pagePermission(level, 0), serial);
    if (mainWindow_) mainWindow_->syncMenu();
    refreshHint();
}

void Shell::refreshHint() {
    if (!mainWindow_) return;
    // Level -2: a file is shown without a unit.
    const bool idle = panel_->sessionResult() != 0 && panel_->security().level() != -2;
    mainWindow_->setHint(idle ? platform::fromCp1252(firstRunHint(menu_)) : QString());
}

void Shell::showDisconnected(bool logoutFirst) {
    if (logoutFirst) writeLog("disconnected by the user: " + connectionNameForLog());
    setTitle(kDisconnectedTitle);
    sessionPort_->resetSession(logoutFirst);
    updateMenus(true);
    panel_->drawPanel();
}

std::string Shell::currentConnectionName() const {
    if (!currentConnection_.empty() || !flow_) return currentConnection_;
    return flow_->currentConnectionName();
}

void Shell::connectionLost() {
    writeLog("link lost: " + connectionNameForLog());
    if (autoReconnect_ && reconnect_) reconnect_->start();
}

bool Shell::storeLastConnection(std::string_view name) {
    return settings_->writeText(setting_name::kLastConnection, name);
}

void Shell::restartScheduleTimer() {
    timers_->killTimer(timer_id::Schedule);
    timers_->setTimer(timer_id::Schedule, 500);
}

// A trigger report came in: every open trigger script editor refills itself
// from the new table.
void Shell::notifyTriggerEditors() {
    if (triggerEditors_) triggerEditors_->notifyAll();
}

// The preset text now comes from the unit: a preset opened from a file offline is forgotten.
void Shell::clearFilePreset() {
    if (fileCommands_) fileCommands_->filePreset().clear();
}

} // namespace tarvo
