#include "app/program.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/command_line.h"
#include "app/demo_unit.h"
#include "app/display_transport.h"
#include "app/shell.h"
#include "app/shutdown_signals.h"
#include "app/support_log.h"
#include "app/text_commands.h"
#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "connection/connection_file_location.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_text.h"

namespace tarvo {
namespace {

constexpr const char* kLogVariable = "TARVO_LOG";

void nameTheApplication() {
    QCoreApplication::setOrganizationName("Tarvo");
    QCoreApplication::setApplicationName("T8_remote");
}

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

void complain(const QString& text) {
    const QByteArray bytes = (text + "\n").toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// TARVO_LOG names a file; else --verbose writes to standard error.
void openLog(SupportLog& log, bool verbose) {
    const QString file = qEnvironmentVariable(kLogVariable);
    if (!file.isEmpty()) {
        if (log.openFile(file)) return;
        complain(QStringLiteral("The support log %1 cannot be written: %2")
                     .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (verbose) log.openStandardError();
}

// The settings of a profile sit beside the default ones: T8_remote-NAME.conf.
std::unique_ptr<platform::SettingsStore> settingsFor(const QString& profile) {
    if (profile.isEmpty()) return std::make_unique<platform::QtSettingsStore>();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::make_unique<platform::QtSettingsStore>(
        QStringLiteral("%1/%2/%3-%4.conf")
            .arg(folder, QCoreApplication::organizationName(), QCoreApplication::applicationName(), profile));
}

// Before any window: a --connect name that no saved connection has ends
// the program at once, as a script that started it wants to know.
bool connectionIsSaved(const ConnectionFileChoice& choice, const std::string& name) {
    ConnectionDatabase database;
    database.load(choice.currentSource());
    if (database.find(name)) return true;
    complain(QString::fromStdString(
        connect_text::noSuchConnection(platform::fromCp1252(name).toStdString(), choice.currentSource())));
    return false;
}

} // namespace

int runProgram(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    CommandLineParser parser;
    const CommandLine line = parser.parse(arguments);
    // Qt sees the program's name only: the user's arguments are ours, none is Qt's.
    int qtArgc = 1;
    if (line.action != CommandLine::Action::Run) {
        QCoreApplication app(qtArgc, argv);
        nameTheApplication();
        return runTextCommand(parser, line);
    }

    preferSocketXTransport();
    QApplication app(qtArgc, argv);
    nameTheApplication();
    QGuiApplication::setDesktopFileName("org.tarvoremote.TarvoRemote");
    SupportLog log;
    openLog(log, line.verbose);

    ShellOptions options;
    options.log = log.enabled() ? &log : nullptr;
    std::unique_ptr<platform::SettingsStore> settings;
    std::unique_ptr<DemoUnit> demo;
    if (line.demo) {
        demo = std::make_unique<DemoUnit>();
        QString why;
        if (!demo->start(QCoreApplication::applicationDirPath(), why)) {
            complain(why);
            return kConnectFailedExit;
        }
        log.write("demo unit listening on " + demo->address().toStdString());
        settings = std::make_unique<platform::QtSettingsStore>(demo->settingsFile());
        options.connectionFile = demo->connectionFile();
        options.credentials = &demo->credentials();
        options.connectName = DemoUnit::kConnectionName;
    } else {
        const ConnectionFileChoice choice = chooseConnectionFile(localPath(line.connectionsFile));
        if (line.connectName) {
            options.connectName = platform::toCp1252(*line.connectName);
            if (!connectionIsSaved(choice, *options.connectName)) return kConnectFailedExit;
        }
        // The default file's folder is made private; a file the user named stays where it is.
        if (line.connectionsFile.isEmpty()) createConnectionFileFolder(choice.path);
        options.connectionFile = choice.path;
        options.importFrom = choice.importFrom;
        settings = settingsFor(line.profile);
    }

    Shell shell(std::move(settings), std::move(options));
    // A file from the file manager (Exec=tarvo-remote %f) opens off-line.
    if (!line.documentFile.isEmpty()) shell.setStartupDocument(localPath(line.documentFile));
    // A session ending, a shutdown or Ctrl+C ends the program as closing
    // its window does, so the unit is logged out and its echo is back on.
    ShutdownSignals shutdownSignals([&shell](int) { shell.requestQuit(); });
    return shell.run();
}

} // namespace tarvo
