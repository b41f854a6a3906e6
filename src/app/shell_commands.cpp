// The menu commands of the shell, and the windows and dialogs they open.
#include "app/shell.h"

#include <QDateTime>
#include <QMessageBox>
#include <cstring>

#include "app/about_dialog.h"
#include "app/change_password_dialog.h"
#include "app/main_thread_wait.h"
#include "app/main_window.h"
#include "app/support_log.h"
#include "app/window_memory.h"
#include "tables/menu_ids.h"
#include "app/qt_panel_windows.h"
#include "connection/auto_reconnect.h"
#include "connection/connect_flow.h"
#include "connection/connect_messages.h"
#include "connection/connection_commands.h"
#include "documents/qt/file_commands.h"
#include "connection/qt/qt_connect_ui.h"
#include "documents/qt/qt_document_ui.h"
#include "platform/setting_names.h"
#include "scripts/qt/schedule_scripts_window.h"
#include "scripts/qt/trigger_editor.h"
#include "connection/saved_connections.h"
#include "link/link.h"
#include "panel/panel.h"
#include "printing/print_rows.h"
#include "platform/qt/qt_event_pump.h"
#include "platform/qt/qt_text.h"
#include "widgets/script_holder.h"
#include "tables/control_ids.h"

namespace tarvo {

void Shell::changePassword() {
    Link* link = panel_->link();
    if (!link || !link->isConnected()) return;
    // Filled by the callback only when the link answers Ok, so a value left after the dialog
    // closes is a password the link accepted; refused or cancelled tries leave it empty and skip
    // passwordChanged.
    std::string changedTo;
    ChangePasswordDialog dialog(
        [link, &changedTo](const std::string& oldPassword, const std::string& newPassword, const std::string& again) {
            const int32_t r = link->changePassword(oldPassword, newPassword, again);
            if (r == result::Ok) changedTo = newPassword;
            return r;
        },
        [this](const QString& text) { showMessage(platform::toCp1252(text), "Tarvo"); }, mainWindow_);
    {
        // The inner scope ends this hold with the dialog, before passwordChanged can ask its
        // question, which takes its own hold in askYesNo.
        platform::QtEventPump::Hold hold(*pump_);
        dialog.exec();
    }
    if (!changedTo.empty()) passwordChanged(changedTo);
    // Overwrites this copy of the password before the string is freed; the compiler may drop a
    // plain memset on memory that is not read again.
    explicit_bzero(changedTo.data(), changedTo.size());
}

void Shell::passwordChanged(const std::string& newPassword) {
    const std::optional<ConnectionEntry>& entry = flow_->currentConnection();
    // Only a connection that keeps its password is offered the new one;
    // one whose password is asked for at connect time stays so.
    const bool offer = entry && !entry->password.empty() && saved_->passwordsKept();
    // Like offer, the name is taken before flow_ learns the new password, so the question below
    // rests on the entry as it stood until then.
    const std::string name = entry ? entry->name : std::string();
    flow_->passwordChanged(newPassword);
    if (!offer) return;
    const std::string text = "Save the new password for the connection \"" + name + "\" too?";
    if (!askYesNo(text, QMessageBox::Yes)) return;
    const ConnectionSaveResult saved = connections_->updateSavedPassword(name, newPassword);
    if (!saved.ok)
        showMessage(connect_text::unableToSave(saved_->path(), connect_text::systemError(saved.error)), "Tarvo");
}

void Shell::buildFileCommands() {
    // The order of building matters: FileCommands and PrintCommands both use documentUi_, and
    // PrintCommands also needs the file preset of fileCommands_. The hooks look up the link and
    // the replacement callbacks when they run, not now.
    QtDocumentUi::Hooks ui;
    ui.pumpPending = [this] { waits_->pumpPending(); };
    ui.pause = [this](int ms) { waits_->pause(ms); };
    ui.postLinkEvent = [this](int32_t id, int64_t first, int64_t second) {
        // An event posted while there is no link is dropped.
        if (Link* link = panel_->link()) link->postEvent(id, first, second);
    };
    // Messages and questions go where the shell's own go when those are replaced (tests).
    ui.messages = [this](const std::string& text, MessageIcon icon, bool question, QWidget* owner) {
        // question_ supplies the answer to a question, while a message handed to presenter_ counts
        // as true. With only one of the two set, the other kind still opens a real box.
        if (question && question_) return question_(text, "Tarvo");
        if (!question && presenter_) {
            presenter_(text, "Tarvo");
            return true;
        }
        return QtDocumentUi::showMessageBox(text, icon, question, owner);
    };
    documentUi_ = std::make_unique<QtDocumentUi>(mainWindow_, std::move(ui));
    FileCommands::Hooks hooks;
    hooks.fileDialog = [this](const FileDialogRequest& request) {
        platform::QtEventPump::Hold hold(*pump_);
        return fileDialog_ ? fileDialog_(request) : FileCommands::runQtFileDialog(request, mainWindow_);
    };
    hooks.setMenuEnabled = [this](int id, bool on) {
        menu_.setEnabled(id, on);
        if (mainWindow_) mainWindow_->syncMenu();
    };
    fileCommands_ =
        std::make_unique<FileCommands>(*panel_, *documentUi_, settings_.get(), mainWindow_, std::move(hooks));
    printCommands_ = std::make_unique<PrintCommands>(
        *panel_, fileCommands_->filePreset(), *documentUi_, mainWindow_,
        [this](QPrinter& printer, QWidget* owner) {
            return printerChooser_ ? printerChooser_(printer, owner) : PrintCommands::runPrintDialog(printer, owner);
        },
        [this] { return printIdentity(); });
}

PrintIdentity Shell::printIdentity() const {
    PrintIdentity identity;
    // Without a connected link the connection, style and release stay at their defaults; the
    // fields after this block are filled either way.
    if (panel_->link() && panel_->link()->isConnected()) {
        identity.connection = currentConnectionName();
        const UnitVersion version = unitVersionOf(panel_->link());
        identity.style = version.style;
        identity.release = releaseText(version);
    }
    identity.printedAt = platform::toCp1252(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm"));
    identity.presetModified = panel_->presetModified();
    identity.programVersion = TARVO_VERSION;
    return identity;
}

void Shell::buildScriptEditors() {
    const MessageShower messages = [this](std::string_view text, std::string_view caption, QWidget*) {
        showMessage(text, caption);
    };
    triggerEditors_ = std::make_unique<TriggerEditors>(panel_->link(), messages);
    scheduleScripts_ = std::make_unique<ScheduleScriptsWindows>(mainWindow_, messages);
    // "Scripts" in the daypart editor: the scripts of the daypart being edited.
    panel_->actions().bind(control_id::ScriptsButton, [this](const ActionCall&) {
        // The cast gives null when the widget is missing or of another type, and the action then
        // returns 0 without opening anything. The link is read at each press, not when the action
        // is bound.
        auto* holder = dynamic_cast<ScriptHolder*>(panel_->widget(control_id::ScriptHolder));
        return holder ? scheduleScripts_->open(*holder, panel_->link()) : 0;
    });
    panel_->setScriptEditorCloser([this] { scheduleScripts_->close(); });
}

void Shell::command(int id) {
    if (fileCommands_) {
        // File commands are asked first, then print commands, and an id that neither takes goes on
        // to the switch. This hold ends with the block, so the cases below that open dialogs take
        // their own.
        platform::QtEventPump::Hold hold(*pump_);
        if (fileCommands_->command(id)) {
            refreshHint();
            return;
        }
        if (printCommands_->command(id)) return;
    }
    switch (id) {
    case menu::Exit: mainWindow_->close(); break;
    case menu::Connect: {
        // Connecting by hand ends the automatic retries before connectCommand runs, so their timer
        // cannot start an attempt in the middle of it.
        stopReconnect();
        flow_->forgetSessionPassword();
        platform::QtEventPump::Hold hold(*pump_);
        connections_->connectCommand();
        break;
    }
    case menu::EditConnection: {
        platform::QtEventPump::Hold hold(*pump_);
        connections_->editCommand();
        break;
    }
    case menu::Disconnect:
        // Stopping the retries first keeps a pending timer from connecting again after the user
        // disconnected.
        stopReconnect();
        flow_->forgetSessionPassword();
        showDisconnected(true);
        break;
    case menu::AutoConnect: toggleAutoConnect(); break;
    case menu::AutoReconnect: toggleAutoReconnect(); break;
    case menu::Reboot: rebootUnit(); break;
    case menu::ChangePassword: changePassword(); break;
    case menu::EditTriggerScripts:
        if (panel_->link() && panel_->link()->isConnected()) triggerEditors_->open(mainWindow_);
        break;
    case menu::About: {
        AboutDialog about(mainWindow_, options_.log ? options_.log->where() : QString());
        platform::QtEventPump::Hold hold(*pump_);
        about.exec();
        break;
    }
    case menu::Zoom100: setZoom(100); break;
    case menu::Zoom150: setZoom(150); break;
    case menu::Zoom200: setZoom(200); break;
    case menu::Zoom300: setZoom(300); break;
    // The step starts from the level ticked in the menu, so it relies on setZoom moving that tick
    // at every change.
    case menu::ZoomIn: setZoom(steppedZoom(menu_.checkedZoom(), 1)); break;
    case menu::ZoomOut: setZoom(steppedZoom(menu_.checkedZoom(), -1)); break;
    default: break;
    }
}

void Shell::toggleAutoConnect() {
    autoConnect_ = !autoConnect_;
    menu_.setChecked(menu::AutoConnect, autoConnect_);
    mainWindow_->syncMenu();
    settings_->writeNumber(setting_name::kAutoConnect, autoConnect_ ? 1 : 0);
}

void Shell::toggleAutoReconnect() {
    autoReconnect_ = !autoReconnect_;
    menu_.setChecked(menu::AutoReconnect, autoReconnect_);
    mainWindow_->syncMenu();
    settings_->writeNumber(setting_name::kAutoReconnect, autoReconnect_ ? 1 : 0);
    // Switching off also cancels a retry that is already waiting; switching on starts none here.
    if (!autoReconnect_) stopReconnect();
}

bool Shell::askYesNo(const std::string& text, QMessageBox::StandardButton defaultButton) {
    // A replaced question decides alone and is not told the default button. Otherwise only Yes
    // gives true, so closing the box counts as No.
    if (question_) return question_(text, "Tarvo");
    platform::QtEventPump::Hold hold(*pump_);
    return QMessageBox::question(mainWindow_, "Tarvo", platform::fromCp1252(text), QMessageBox::Yes | QMessageBox::No,
                                 defaultButton) == QMessageBox::Yes;
}

void Shell::rebootUnit() {
    const char* text = "Reboot Entire System? Audio will be interrupted,\r\nand your current Remote Control session "
                       "will be terminated.";
    // No is the default button, so a stray Enter does not interrupt the audio.
    if (!askYesNo(text, QMessageBox::No)) return;
    panel_->link()->sendWarmboot();
    showDisconnected(true);
}

void Shell::setZoom(int percent) {
    bool known = false;
    // A percent not listed in kZoomLevels becomes 100, and that corrected value is what gets
    // ticked, applied and stored.
    for (int z : kZoomLevels) known = known || z == percent;
    if (!known) percent = 100;
    menu_.setZoomChecked(percent);
    if (mainWindow_) {
        mainWindow_->syncMenu();
        // The windows take a factor: 150 becomes 1.5, where integer division would give 1. The
        // move back onto the screen comes last, because the new size may push the window over an
        // edge.
        windows_->setZoom(percent / 100.0);
        mainWindow_->setZoom(percent / 100.0);
        WindowMemory::keepOnItsScreen(*mainWindow_);
    }
    settings_->writeNumber(setting_name::kZoom, percent);
}

} // namespace tarvo
