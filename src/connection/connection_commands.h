#pragma once
#include <memory>
#include <string_view>

#include "connection/connection_database.h"

namespace tarvo {

namespace platform {
class SettingsStore;
}
class ConnectFlow;
class ConnectionDialogs;
class SavedConnections;

// The process's one connection database and what the program does with it:
// loading at start-up (with the auto-connect to "Last Connection"), and the
// menu commands "&Connect..." and "&Edit Connection...". Main thread.
class ConnectionCommands {
public:
    // "Last Connection" is read into 250 bytes with its terminating zero.
    static constexpr size_t kLastConnectionMax = 249;

    ConnectionCommands(SavedConnections& saved, ConnectFlow& flow, ConnectionDialogs& dialogs);

    ConnectionDatabase& database() { return *database_; }

    // Start-up: loads the file, says why when it cannot ("No connection
    // database, creating new database." / "Unable to load connection
    // database because of '...'.") or that it is cut short, and with
    // autoConnect connects to "Last Connection" ("Default connection not
    // found in list." when no entry has that name, also when there is no
    // file to find it in).
    void startup(bool autoConnect, const platform::SettingsStore* settings);
    // Start-up asked to connect to the entry named name: loads as startup
    // does, then connects; when no entry has that name, says so naming the
    // file. connectByName's result: 0 when there was no such entry.
    int startupConnect(std::string_view name);
    // "&Connect...": reload, then the Select Connection dialog.
    void connectCommand();
    // "&Edit Connection...": reload, then the Edit Connection dialog; OK
    // saves and puts the edited list in place, a failed save is shown.
    void editCommand();
    // Keeps password as the saved password of the entry named name: the file
    // is read again, the entry changed and everything saved. Not ok (ENOENT)
    // when the file holds no such entry.
    ConnectionSaveResult updateSavedPassword(std::string_view name, std::string_view password);

private:
    // False when the file could not be opened.
    bool load(bool atStartup);

    SavedConnections& saved_;
    ConnectFlow& flow_;
    ConnectionDialogs& dialogs_;
    std::unique_ptr<ConnectionDatabase> database_;
    bool passwordNoteShown_ = false;
};

} // namespace tarvo
