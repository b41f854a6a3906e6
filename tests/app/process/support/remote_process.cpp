/*
 * Runs two programs as child processes that share one environment and one temporary folder: a
 * short-lived tool that saves a connection, and the program under test. The constructor prepares
 * folders, settings and variables. saveConnection() has to come before a start() without
 * arguments, because the settings name that entry as the last connection. Text from both children
 * collects in output_, and waitUntil() gives tests a way to wait for what the children do.
 */
#include "app/process/support/remote_process.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <filesystem>

namespace tarvo::testing {

RemoteProcess::RemoteProcess(QProcessEnvironment env) : env_(std::move(env)) {
    const std::filesystem::path config = folder_.path() / "config";
    std::filesystem::create_directories(config / "Tarvo");
    std::filesystem::create_directories(folder_.path() / "work");
    writeSettings(std::string("Auto%20Connect=1\nLast%20Connection=") + kConnectionName + "\n");
    env_.insert("XDG_CONFIG_HOME", QString::fromStdString(config.string()));
    env_.insert("XDG_DATA_HOME", QString::fromStdString((folder_.path() / "data").string()));
    env_.insert("QT_QPA_PLATFORM", "offscreen");
    // A value inherited from the caller must not reach the children; a test that wants the
    // variable sets it afterwards with setVariable().
    env_.remove("TARVO_LOG");
    process_.setProcessEnvironment(env_);
    process_.setWorkingDirectory(QString::fromStdString((folder_.path() / "work").string()));
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

RemoteProcess::~RemoteProcess() {
    if (running()) {
        process_.kill();
        process_.waitForFinished(10000);
    }
}

bool RemoteProcess::saveConnection(const std::string& address, const std::string& password) {
    const std::string passwordFile = folder_.file("password");
    TempFolder::write(passwordFile, password + "\n");
    QProcess tool;
    tool.setProcessEnvironment(env_); // the program's own default connection file
    tool.setWorkingDirectory(process_.workingDirectory());
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(TARVO_DEMO_CONNECTION_PATH,
               {kConnectionName, QString::fromStdString(address), QString::fromStdString(passwordFile)});
    const bool done = tool.waitForFinished(60000);
    output_ += tool.readAll().toStdString();
    // A tool still running after 60 seconds has no valid exit code yet, so done is tested first.
    return done && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool RemoteProcess::start(const QStringList& args) {
    // QProcess holds its own copy of the environment, so variables added after construction are
    // only in env_ until this line hands them over.
    process_.setProcessEnvironment(env_);
    process_.start(TARVO_REMOTE_PATH, args);
    return process_.waitForStarted(30000);
}

void RemoteProcess::writeSettings(const std::string& lines, const std::string& profile) {
    TempFolder::write(settingsFile(profile), "[General]\n" + lines);
}

std::string RemoteProcess::settingsFile(const std::string& profile) const {
    // No profile gives T8_remote.conf; a profile "a" gives T8_remote-a.conf.
    return folder_.file("config/Tarvo/T8_remote" + (profile.empty() ? "" : "-" + profile) + ".conf");
}

std::string RemoteProcess::connectionFile() const { return folder_.file("data/Tarvo/connect.dat"); }

std::string RemoteProcess::workingFolder() const { return folder_.file("work"); }

void RemoteProcess::setVariable(const QString& name, const QString& value) { env_.insert(name, value); }

bool RemoteProcess::waitForExit(int ms) { return process_.waitForFinished(ms); }

std::string RemoteProcess::output() {
    // readAll() empties the process's buffer, so the text is appended; a repeated call still
    // returns everything since the beginning.
    output_ += process_.readAll().toStdString();
    return output_;
}

void coreApp() {
    // QCoreApplication refers to argc and argv for as long as it lives, hence the statics. The
    // first call creates the application and later calls do nothing.
    static int argc = 1;
    static char name[] = "tarvo-process-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

bool inPrivateKeyring() { return qEnvironmentVariable("TARVO_IN_KEYRING_SESSION") == QLatin1String("1"); }

bool waitUntil(const std::function<bool()>& done, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        // Asking once more at the deadline catches a condition that came true just after the
        // loop's own test.
        if (std::chrono::steady_clock::now() >= deadline) return done();
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

} // namespace tarvo::testing
