/*
 * Turns the program's arguments into one CommandLine that says what to do and with which names and
 * files. The constructor describes the options to the parser; parse then checks syntax, repeated
 * options, single values and combinations that exclude each other. The first failed check ends it
 * with an Error and one message. The action is chosen last, so a bad argument wins over --help.
 * Nothing is printed or ended here: that is left to the caller.
 */
#include "app/command_line.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/demo_unit.h"
#include "app/shell_options.h"

namespace tarvo {
namespace {

// Starts from a fresh line, so no half-read options travel with the error.
CommandLine failed(const QString& why) {
    CommandLine line;
    line.action = CommandLine::Action::Error;
    line.error = why;
    return line;
}

} // namespace

// Help and version are plain options here, not the parser's built-in ones; parse looks them up
// with isSet like the rest.
CommandLineParser::CommandLineParser()
    : help_({"h", "help"}, "Show this help and exit."), version_("version", "Show the program's version and exit."),
      connect_("connect", "Connect to the saved connection NAME at start-up, instead of the automatic connect.",
               "NAME"),
      list_("list", "Print the saved connections (name and target, one a line) and exit."),
      connections_("connections", "Keep the saved connections in FILE instead of the default file.", "FILE"),
      profile_("profile",
               "Use the settings of profile NAME (their own Auto Connect and Last Connection), so several "
               "windows can each connect to a unit of their own.",
               "NAME"),
      demo_("demo",
            QStringLiteral("Start a simulated unit on a free loopback port and connect to it, with settings and saved "
                           "connections of its own. The simulated unit's password is \"%1\".")
                .arg(QString::fromLatin1(DemoUnit::kPassword))),
      verbose_("verbose", "Write the support log (connects, lost links, reconnects) to standard error.") {
    parser_.setApplicationDescription("Tarvo Remote: the front panel of a Tarvo audio processor on the desktop.");
    // "-style" is one unknown option, not five unknown letters.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOptions({help_, version_, connect_, list_, connections_, profile_, demo_, verbose_});
    parser_.addPositionalArgument("FILE", "A preset (.prs) or system (.sya) file to open off-line.", "[FILE]");
}

// The first character has a class of its own without '.', and up to 63 more may follow, 64 in all.
// An empty name fails because that first character is required.
bool CommandLineParser::isValidProfileName(const QString& name) {
    static const QRegularExpression kProfileName(
        QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,%1}$").arg(kProfileNameMax - 1));
    return kProfileName.match(name).hasMatch();
}

CommandLine CommandLineParser::parse(const QStringList& arguments) {
    // Unlike process(), parse() does not end the program on a bad option.
    if (!parser_.parse(arguments)) return failed(parser_.errorText());
    const QStringList files = parser_.positionalArguments();
    if (files.size() > 1) return failed(QStringLiteral("Unexpected argument: %1").arg(files.at(1)));
    // value() would quietly take the last of several, so a repeat is refused: "--connect A
    // --connect B" fails and the message names --connect.
    for (const QCommandLineOption* once : {&connect_, &connections_, &profile_}) {
        if (parser_.values(*once).size() > 1)
            return failed(QStringLiteral("--%1 is given more than once.").arg(once->names().constLast()));
    }

    CommandLine line;
    line.verbose = parser_.isSet(verbose_);
    line.demo = parser_.isSet(demo_);
    // Set even when NAME is empty, so the combination checks below still count --connect as given.
    if (parser_.isSet(connect_)) line.connectName = parser_.value(connect_);
    if (parser_.isSet(connections_)) {
        const QString file = parser_.value(connections_);
        // An empty path would later read as "the default file", so it is refused.
        if (file.isEmpty()) return failed("--connections needs a file.");
        line.connectionsFile = QFileInfo(file).absoluteFilePath();
    }
    if (parser_.isSet(profile_)) {
        line.profile = parser_.value(profile_);
        if (!isValidProfileName(line.profile))
            return failed(QStringLiteral("Not a profile name: \"%1\" (letters, digits, '.', '_' and '-' only, "
                                         "at most %2).")
                              .arg(line.profile)
                              .arg(kProfileNameMax));
    }
    if (!files.isEmpty()) {
        line.documentFile = QFileInfo(files.constFirst()).absoluteFilePath();
        // --profile and --connections may still go with a file.
        if (line.demo || line.connectName) return failed("A file opens off-line: it takes no --connect or --demo.");
    }
    if (line.demo && (line.connectName || !line.connectionsFile.isEmpty() || !line.profile.isEmpty()))
        return failed("--demo brings its own unit, connection and settings: it takes no --connect, --connections "
                      "or --profile.");

    // Help wins over version, and version over list. With --help --list --demo the usage is chosen
    // and the clash is not reported.
    if (parser_.isSet(help_))
        line.action = CommandLine::Action::Help;
    else if (parser_.isSet(version_))
        line.action = CommandLine::Action::Version;
    else if (parser_.isSet(list_))
        line.action = line.demo ? CommandLine::Action::Error : CommandLine::Action::List;
    // The action starts as Run, so Error can only come from the --list branch above.
    if (line.action == CommandLine::Action::Error) line.error = "--list and --demo do not go together.";
    return line;
}

// arg() applies to the literal alone, before the two texts are joined, so a percent sign in the
// parser's own text is left as it is.
QString CommandLineParser::helpText() const {
    return parser_.helpText() +
           QStringLiteral("\n"
                          "Files:\n"
                          "  Saved connections: $XDG_DATA_HOME/Tarvo/connect.dat (~/.local/share/Tarvo/connect.dat);\n"
                          "  at the first start a connect.dat in the working folder is copied there.\n"
                          "  Settings: ~/.config/Tarvo/T8_remote.conf, or T8_remote-NAME.conf with --profile NAME.\n"
                          "\n"
                          "Environment:\n"
                          "  TARVO_LOG=FILE  write the support log to FILE (it never holds a password).\n"
                          "\n"
                          "Exit status: 0 when the window was closed, %1 when the connection asked for with\n"
                          "--connect or --demo did not come up, %2 for a bad command line.\n")
               .arg(kConnectFailedExit)
               .arg(kUsageExit);
}

} // namespace tarvo
