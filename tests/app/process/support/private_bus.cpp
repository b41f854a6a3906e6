/*
 * Runs a private D-Bus session bus, a keyring daemon and an error monitor as child processes. The
 * constructor writes the bus configuration into a temporary folder, starts the bus and reads its
 * address from its output. environment() passes that address on to the other processes, so they
 * are of use only once started() is true. Starting or stopping the keyring waits until its name
 * appears on the bus or is gone from it, and the monitor's output collects in errors_.
 */
#include "app/process/support/private_bus.h"

#include <QStandardPaths>

#include <filesystem>

#include "app/process/support/remote_process.h"

namespace tarvo::testing {
namespace {

// The limit of each single wait, not of a whole call: startKeyring() may wait this long for the
// process and again for its name.
constexpr int kStartMs = 30000;
// Unlocks the keyring of the bus folder (and creates it the first time).
constexpr const char* kKeyringPassword = "tarvo-test-keyring";

// Asks the process to end and kills it only if it is still there after ten seconds. A process that
// never started returns at once, so the destructor can call this for all three.
void stop(QProcess& process) {
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

} // namespace

bool PrivateBus::toolsPresent() {
    // dbus-send is needed too, because hasOwner() asks its question through it.
    return !QStandardPaths::findExecutable("dbus-daemon").isEmpty() &&
           !QStandardPaths::findExecutable("gnome-keyring-daemon").isEmpty() &&
           !QStandardPaths::findExecutable("dbus-send").isEmpty() &&
           !QStandardPaths::findExecutable("dbus-monitor").isEmpty();
}

// On a failure the constructor just returns with address_ empty, which is what started() reports
// as false.
PrivateBus::PrivateBus() {
    std::filesystem::create_directories(folder_.path() / "data");
    std::filesystem::create_directories(folder_.path() / "run");
    // The XDG rules require a runtime folder that only its owner can access.
    std::filesystem::permissions(folder_.path() / "run", std::filesystem::perms::owner_all);
    // A session bus of the user alone, with no folders of activatable services.
    const std::string config = folder_.file("bus.conf");
    // With "unix:dir" the daemon makes up a socket name in the folder, so the address is not known
    // beforehand. The eavesdrop rules let dbus-monitor see replies meant for other clients.
    TempFolder::write(config, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:dir=" +
                                  folder_.path().string() +
                                  "</listen>\n"
                                  "  <auth>EXTERNAL</auth>\n"
                                  "  <policy context=\"default\">\n"
                                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                  "    <allow eavesdrop=\"true\"/>\n"
                                  "    <allow own=\"*\"/>\n"
                                  "  </policy>\n"
                                  "</busconfig>\n");
    // "--nofork" keeps the daemon as the direct child, so that stop() reaches it.
    // "--print-address=1" writes the address to standard output.
    bus_.start("dbus-daemon", {"--config-file=" + QString::fromStdString(config), "--print-address=1", "--nofork"});
    if (!bus_.waitForStarted(kStartMs)) return;
    QByteArray out;
    waitUntil(
        [&] {
            // The address may arrive in pieces, so the output is gathered until a line is
            // complete. If the daemon exits early, the wait ends without using up the full time.
            bus_.waitForReadyRead(100);
            out += bus_.readAllStandardOutput();
            return out.contains('\n') || bus_.state() == QProcess::NotRunning;
        },
        kStartMs);
    if (out.contains('\n')) address_ = QString::fromUtf8(out.left(out.indexOf('\n')).trimmed());
}

PrivateBus::~PrivateBus() {
    // The monitor and the keyring are clients of the bus, so the bus goes last.
    stop(monitor_);
    stop(keyring_);
    stop(bus_);
}

QProcessEnvironment PrivateBus::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    env.insert("XDG_DATA_HOME", QString::fromStdString((folder_.path() / "data").string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((folder_.path() / "run").string()));
    // This variable would lead to the keyring daemon of the caller's own session.
    env.remove("GNOME_KEYRING_CONTROL");
    return env;
}

bool PrivateBus::startKeyring() {
    keyring_.setProcessEnvironment(environment());
    keyring_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    keyring_.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    if (!keyring_.waitForStarted(kStartMs)) return false;
    keyring_.write(kKeyringPassword);
    // With "--unlock" the daemon reads the password from standard input up to its end, so it would
    // keep waiting if the channel stayed open.
    keyring_.closeWriteChannel();
    // A running process is not yet on the bus. Clients find the store only once the name has an
    // owner.
    return waitUntil([this] { return hasOwner(kSecretService); }, kStartMs);
}

void PrivateBus::stopKeyring() {
    stop(keyring_);
    // Waits for the name to go, so that a later question does not still find the old daemon.
    waitUntil([this] { return !hasOwner(kSecretService); }, kStartMs);
}

bool PrivateBus::hasOwner(const QString& name) const {
    QProcess ask;
    ask.setProcessEnvironment(environment());
    ask.start("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus.NameHasOwner", "string:" + name});
    ask.waitForFinished(kStartMs);
    // If dbus-send fails or gets no answer, the text is missing and the result is false. Each call
    // starts a process of its own.
    return ask.readAllStandardOutput().contains("boolean true");
}

bool PrivateBus::watchErrors() {
    monitor_.setProcessEnvironment(environment());
    monitor_.setProcessChannelMode(QProcess::MergedChannels);
    monitor_.start("dbus-monitor", {"--session", "type='error'"});
    if (!monitor_.waitForStarted(kStartMs)) return false;
    // The monitor has its place on the bus once the bus took its name away.
    return waitUntil([this] { return errorsSeen().find("member=NameLost") != std::string::npos; }, kStartMs);
}

std::string PrivateBus::errorsSeen() {
    // readAll() takes the text out of the process's buffer, so it is added to what came before.
    // Callers can search the whole record again on every poll.
    errors_ += monitor_.readAll().toStdString();
    return errors_;
}

} // namespace tarvo::testing
