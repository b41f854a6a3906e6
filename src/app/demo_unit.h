#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "app/session_credential_store.h"

namespace tarvo {

// The simulated unit of --demo: tarvo-unit-sim started on a free loopback
// port with a state folder of its own, and a saved connection to it in a
// private connection file whose password is kept in memory only. Every
// file lives in a temporary folder that goes with this object; the unit is
// stopped then too.
class DemoUnit {
public:
    static constexpr const char* kConnectionName = "Simulated Tarvo";
    // The simulated unit's own password when it is given none.
    static constexpr const char* kPassword = "tarvo";
    static constexpr const char* kSimulatorName = "tarvo-unit-sim";

    DemoUnit() = default;
    ~DemoUnit();
    DemoUnit(const DemoUnit&) = delete;
    DemoUnit& operator=(const DemoUnit&) = delete;

    // Finds the simulated unit beside programFolder (an installed copy) or
    // in the build tree, starts it and saves the connection to it. False
    // with why when it cannot.
    bool start(const QString& programFolder, QString& why);

    std::string connectionFile() const;
    QString settingsFile() const;
    platform::CredentialStore& credentials() { return credentials_; }
    // "127.0.0.1:<port>" once started.
    const QString& address() const { return address_; }

private:
    static constexpr int kStartMs = 15000;
    static constexpr int kPollMs = 50;
    static constexpr int kStopMs = 5000;

    static QString findSimulator(const QString& programFolder);
    // The address from the unit's first output line, once it is there.
    bool waitForAddress(QString& why);
    bool saveConnection(QString& why);
    QString pathOf(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder_;
    QProcess unit_;
    QString address_;
    SessionCredentialStore credentials_;
};

} // namespace tarvo
