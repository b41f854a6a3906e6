#pragma once
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <string>

#include "support/temp_folder.h"

namespace tarvo::testing {

// A D-Bus session bus of its own on which nothing is activated on demand: a
// Secret Service is there only while startKeyring() has one running. Its
// keyring daemons keep their keyrings in a folder of the bus, so what one
// stored the next finds.
class PrivateBus {
public:
    static constexpr const char* kSecretService = "org.freedesktop.secrets";

    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Whether dbus-daemon and gnome-keyring-daemon are installed.
    static bool toolsPresent();
    bool started() const { return !address_.isEmpty(); }
    // The caller's environment, with this bus as the session bus and the
    // keyring folders of the bus.
    QProcessEnvironment environment() const;

    // An unlocked keyring daemon; true once it owns the Secret Service name.
    bool startKeyring();
    void stopKeyring();
    bool hasOwner(const QString& name) const;

    // Records every error reply sent on the bus from now on.
    bool watchErrors();
    // The error replies recorded so far, as dbus-monitor prints them.
    std::string errorsSeen();

private:
    TempFolder folder_;
    QString address_;
    QProcess bus_;
    QProcess keyring_;
    QProcess monitor_;
    std::string errors_;
};

} // namespace tarvo::testing
