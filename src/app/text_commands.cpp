/*
 * Carries out the command lines that print something and end, and gives their exit status.
 * runTextCommand chooses by action, and for the list it passes the path of the chosen connection
 * file to listConnections. Requested output goes to standard output and problems to standard
 * error, so a piped list holds nothing but entries.
 */
#include "app/text_commands.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "app/command_line.h"
#include "connection/connect_messages.h"
#include "connection/connection_database.h"
#include "connection/connection_file_location.h"
#include "connection/connection_target.h"
#include "platform/qt/qt_text.h"

namespace tarvo {
namespace {

constexpr int kListFailedExit = 1;

void print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

} // namespace

int listConnections(const std::string& path) {
    ConnectionDatabase database;
    const ConnectionLoadResult loaded = database.load(path);
    // A missing file is told apart from an unreadable one: it counts as an empty list and ends
    // with 0, while other failures to open end with kListFailedExit.
    if (loaded.outcome == ConnectionLoadResult::Outcome::NotFound) {
        print(stderr, QStringLiteral("No saved connections: %1 does not exist.\n").arg(QString::fromStdString(path)));
        return 0;
    }
    if (!loaded.opened()) {
        print(stderr, QString::fromStdString(connect_text::unableToLoad(connect_text::systemError(loaded.error)) +
                                             " (" + path + ")\n"));
        return kListFailedExit;
    }
    for (const ConnectionEntry& e : database.entries())
        print(stdout, platform::fromCp1252(e.name) + "\t" + platform::fromCp1252(connectionTarget(e)) + "\n");
    // The entries that could be read are already printed by now; the failing status tells a
    // calling script that the list is not whole.
    if (!loaded.complete) {
        print(stderr,
              QString::fromLatin1(connect_text::kPartiallyCorrupt) + " (" + QString::fromStdString(path) + ")\n");
        return kListFailedExit;
    }
    return 0;
}

int runTextCommand(const CommandLineParser& parser, const CommandLine& line) {
    switch (line.action) {
    case CommandLine::Action::Help: print(stdout, parser.helpText()); return 0;
    case CommandLine::Action::Version:
        print(stdout, QStringLiteral("tarvo-remote %1\n").arg(QStringLiteral(TARVO_VERSION)));
        return 0;
    case CommandLine::Action::List:
        return listConnections(
            chooseConnectionFile(QFile::encodeName(line.connectionsFile).toStdString()).currentSource());
    case CommandLine::Action::Error: print(stderr, line.error + "\n\n" + parser.helpText()); return kUsageExit;
    // Run prints nothing here and shares the final return of 0.
    case CommandLine::Action::Run: break;
    }
    return 0;
}

} // namespace tarvo
