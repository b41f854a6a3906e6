#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <functional>
#include <string>

#include "support/temp_folder.h"

namespace tarvo::testing {

// The real tarvo-remote on the offscreen platform, in a private folder:
// settings of its own (XDG_CONFIG_HOME) that ask for Auto Connect to the
// saved connection kConnectionName, a data folder of its own (XDG_DATA_HOME)
// whose connection file (with the password in the session's credential
// store) tarvo-demo-connection writes, as a user's Edit Connection dialog
// would, and an empty working folder.
class RemoteProcess {
public:
    static constexpr const char* kConnectionName = "Simulated Tarvo";

    // env: the environment of both programs (a private bus, for instance).
    explicit RemoteProcess(QProcessEnvironment env = QProcessEnvironment::systemEnvironment());
    ~RemoteProcess();
    RemoteProcess(const RemoteProcess&) = delete;
    RemoteProcess& operator=(const RemoteProcess&) = delete;

    // Saves the connection to the unit at address ("127.0.0.1:<port>") with
    // its password; false (and why in output()) when the tool failed.
    bool saveConnection(const std::string& address, const std::string& password);
    // Starts the program with args; without any it connects to the saved
    // connection at once.
    bool start(const QStringList& args = {});
    // Replaces the [General] settings with these INI lines (and the
    // profile's file with a profile name).
    void writeSettings(const std::string& lines, const std::string& profile = "");
    // The settings file (of the profile, with a name) and the connection file.
    std::string settingsFile(const std::string& profile = "") const;
    std::string connectionFile() const;
    std::string workingFolder() const;
    // The private folder, for a test's own files.
    const TempFolder& folder() const { return folder_; }
    // The environment both programs run with; a test may add to it before start.
    void setVariable(const QString& name, const QString& value);
    const QProcessEnvironment& environment() const { return env_; }
    qint64 pid() const { return process_.processId(); }
    bool waitForExit(int ms);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    int exitCode() const { return process_.exitCode(); }
    // What the program (or the tool) wrote to its standard output and error.
    std::string output();

private:
    QProcessEnvironment env_;
    TempFolder folder_;
    QProcess process_;
    std::string output_;
};

// One QCoreApplication for the test binary (QProcess wants one).
void coreApp();

// Whether the tests may use the session's credential store: only inside the
// private keyring session of scripts/with-keyring.sh, never the user's own.
bool inPrivateKeyring();

// Polls until done() or ms have passed, keeping Qt's events moving; done()'s last answer.
bool waitUntil(const std::function<bool()>& done, int ms);

} // namespace tarvo::testing
