/*
 * Runs a simulated unit as a child process and writes a connection file that leads to it. start
 * goes through fixed steps: find the program, launch it, wait until its output names the address,
 * then save a connection to that address. Each step that fails fills why and stops the rest. The
 * unit's output, errors and state, the settings and the connection file share one temporary
 * folder.
 */
#include "app/demo_unit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "connection/connection_database.h"
#include "connection/saved_connections.h"

namespace tarvo {
namespace {

constexpr const char* kUnitOutput = "unit.out";
constexpr const char* kUnitErrors = "unit.err";
constexpr const char* kUnitState = "unit-state.json";
constexpr const char* kSettings = "T8_remote.conf";
// The trailing space counts: what follows these 13 characters is taken as the address.
constexpr const char* kListeningPrefix = "listening on ";

// Beside the program (installed), or from src/app to sim in the build tree.
constexpr const char* kSimulatorPlaces[] = {"", "/../../sim"};

} // namespace

// Runs before the members are destroyed, so the unit has stopped using the folder when it is
// removed. A unit that ignores terminate for 5 seconds is killed.
DemoUnit::~DemoUnit() {
    if (unit_.state() == QProcess::NotRunning) return;
    unit_.terminate(); // the unit writes its state and ends
    if (!unit_.waitForFinished(kStopMs)) {
        unit_.kill();
        unit_.waitForFinished(kStopMs);
    }
}

// The first place that holds an executable file wins, so a copy beside the program goes before the
// build tree's. Empty when neither has one.
QString DemoUnit::findSimulator(const QString& programFolder) {
    for (const char* place : kSimulatorPlaces) {
        const QFileInfo candidate(programFolder + QString::fromLatin1(place) + "/" + kSimulatorName);
        if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
    }
    return {};
}

// After a failure the unit may still be running; the destructor stops it.
bool DemoUnit::start(const QString& programFolder, QString& why) {
    if (!folder_.isValid()) {
        why = "No temporary folder for the demo: " + folder_.errorString();
        return false;
    }
    const QString simulator = findSimulator(programFolder);
    if (simulator.isEmpty()) {
        why = QStringLiteral("The simulated unit %1 is neither beside this program nor in its build tree.")
                  .arg(QString::fromLatin1(kSimulatorName));
        return false;
    }
    // Its output goes to files: a pipe that no one reads could fill and stop it.
    unit_.setStandardOutputFile(pathOf(kUnitOutput));
    unit_.setStandardErrorFile(pathOf(kUnitErrors));
    unit_.start(simulator, {"--port", "0", "--state", pathOf(kUnitState)});
    // Started means only that the process runs; whether it listens is found out by waitForAddress.
    if (!unit_.waitForStarted(kStartMs)) {
        why = QStringLiteral("The simulated unit %1 did not start: %2").arg(simulator, unit_.errorString());
        return false;
    }
    return waitForAddress(why) && saveConnection(why);
}

bool DemoUnit::waitForAddress(QString& why) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kStartMs) {
        QFile out(pathOf(kUnitOutput));
        if (out.open(QIODevice::ReadOnly)) {
            const QByteArray line = out.readLine().trimmed();
            if (line.startsWith(kListeningPrefix)) {
                address_ = QString::fromLatin1(line.mid(static_cast<int>(qstrlen(kListeningPrefix))));
                return true;
            }
        }
        // Doubles as the 50 ms sleep between looks, and ends the wait early when the unit exits.
        if (unit_.state() == QProcess::NotRunning || unit_.waitForFinished(kPollMs)) break;
    }
    QFile errors(pathOf(kUnitErrors));
    const QString said = errors.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(errors.readAll()).trimmed() : "";
    why = "The simulated unit did not start listening." + (said.isEmpty() ? QString() : "\n" + said);
    return false;
}

bool DemoUnit::saveConnection(QString& why) {
    ConnectionDatabase database;
    ConnectionEntry entry;
    entry.name = kConnectionName;
    entry.useEthernet = true;
    entry.ipAddress = address_.toStdString();
    entry.password = kPassword;
    database.add(entry);
    SavedConnections saved(&credentials_, connectionFile());
    const ConnectionSaveResult written = saved.save(database);
    if (!written.ok)
        why = "The demo's connection file could not be written: " + QString::fromLocal8Bit(strerror(written.error));
    return written.ok;
}

std::string DemoUnit::connectionFile() const { return pathOf(ConnectionDatabase::kFileName).toStdString(); }

QString DemoUnit::settingsFile() const { return pathOf(kSettings); }

} // namespace tarvo
