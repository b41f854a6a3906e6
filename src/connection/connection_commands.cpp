/*
 * Carries out the start-up and menu actions on the saved connections. Each action begins with
 * load, which refills database_ from the file, so changes made on disk since the last one are
 * picked up. Connecting then goes by name through ConnectFlow, while edits and password changes
 * are written back through SavedConnections.
 */
#include "connection/connection_commands.h"

#include <algorithm>
#include <cerrno>

#include "connection/connect_flow.h"
#include "connection/connect_messages.h"
#include "connection/connection_dialogs.h"
#include "connection/saved_connections.h"
#include "platform/setting_names.h"
#include "platform/settings_store.h"

namespace tarvo {

using Outcome = ConnectionLoadResult::Outcome;

ConnectionCommands::ConnectionCommands(SavedConnections& saved, ConnectFlow& flow, ConnectionDialogs& dialogs)
    : saved_(saved), flow_(flow), dialogs_(dialogs), database_(std::make_unique<ConnectionDatabase>()) {}

bool ConnectionCommands::load(bool atStartup) {
    // Emptied first because loading appends; without this a reload would list the entries twice.
    database_->clear();
    const SavedConnectionsLoad r = saved_.load(*database_);
    if (r.file.outcome == Outcome::NotFound) {
        if (atStartup) dialogs_.showMessage(connect_text::kNoDatabase, connect_text::kShellCaption);
        return false;
    }
    if (r.file.outcome == Outcome::OpenFailed) {
        if (atStartup)
            dialogs_.showMessage(connect_text::unableToLoad(connect_text::systemError(r.file.error)),
                                 connect_text::kShellCaption);
        return false;
    }
    // Shown outside start-up as well, and still counts as loaded: the entries read before the
    // break remain usable.
    if (!r.file.complete) dialogs_.showMessage(connect_text::kPartiallyCorrupt, connect_text::kConnectCaption, true);
    return true;
}

void ConnectionCommands::startup(bool autoConnect, const platform::SettingsStore* settings) {
    const bool loaded = load(true);
    if (!autoConnect || !settings) return;
    std::optional<std::string> last = settings->readText(setting_name::kLastConnection);
    if (!last) return;
    // A longer name is cut, not rejected: 260 bytes become 249, and the lookup then needs an entry
    // with exactly those bytes.
    if (last->size() > kLastConnectionMax) last->resize(kLastConnectionMax);
    // Without a file the connection the user asked for is missing as well:
    // say so rather than start off-line without a word about it.
    if (!loaded || flow_.connectByName(*database_, *last) == 0)
        dialogs_.showMessage(connect_text::kDefaultNotFound, connect_text::kShellCaption);
}

int ConnectionCommands::startupConnect(std::string_view name) {
    // The result can be ignored: a name not found after a failed load is reported below.
    load(true);
    const int attempted = flow_.connectByName(*database_, name);
    if (attempted == 0)
        dialogs_.showMessage(connect_text::noSuchConnection(name, saved_.path()), connect_text::kShellCaption);
    return attempted;
}

void ConnectionCommands::connectCommand() {
    load(false);
    // The dialog hands back a name, not an entry, so among entries of the same name the first one
    // is connected.
    dialogs_.runSelect(*database_, [this](const std::string& name) { flow_.connectByName(*database_, name); });
}

void ConnectionCommands::editCommand() {
    load(false);
    const bool kept = saved_.passwordsKept();
    // The note appears once in this object's life, not at each edit.
    if (!kept && !passwordNoteShown_) {
        passwordNoteShown_ = true;
        dialogs_.showMessage(connect_text::kPasswordsNotKept, connect_text::kShellCaption);
    }
    std::unique_ptr<ConnectionDatabase> edited = dialogs_.runEdit(*database_, kept);
    if (!edited) return;
    const ConnectionSaveResult saved = saved_.save(*edited);
    // The edited list takes effect even if the save failed, but only until the next load reads the
    // file again.
    database_ = std::move(edited);
    if (!saved.ok)
        dialogs_.showMessage(connect_text::unableToSave(saved_.path(), connect_text::systemError(saved.error)),
                             connect_text::kShellCaption);
}

// name and password must not view strings inside database_, since load clears it before they are
// used. With duplicate names, the first entry is changed.
ConnectionSaveResult ConnectionCommands::updateSavedPassword(std::string_view name, std::string_view password) {
    load(false);
    ConnectionEntry* entry = database_->find(name);
    if (!entry) return {false, ENOENT};
    std::fill(entry->password.begin(), entry->password.end(), '\0');
    entry->password.assign(password);
    return saved_.save(*database_);
}

} // namespace tarvo
