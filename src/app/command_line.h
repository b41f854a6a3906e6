#pragma once
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarvo {

// What the command line asks of tarvo-remote.
struct CommandLine {
    enum class Action {
        Run,     // the program's window
        Help,    // print the usage and end
        Version, // print the version and end
        List,    // print the saved connections and end
        Error,   // a bad command line: error says why
    };
    Action action = Action::Run;
    QString error;
    std::optional<QString> connectName; // --connect NAME
    QString connectionsFile;            // --connections FILE, made absolute; empty: the default file
    QString profile;                    // --profile NAME; empty: the default settings
    bool demo = false;                  // --demo
    bool verbose = false;               // --verbose
    QString documentFile;               // a preset or system file to open off-line; empty: none
};

// The exit status for a bad command line (the usage goes to standard error).
inline constexpr int kUsageExit = 2;

// The options of tarvo-remote. Only these are taken: Qt's own options
// (-style, -platform, ...) are not, they are unknown options here.
class CommandLineParser {
public:
    CommandLineParser();

    // arguments: the program's name first, as in argv. Needs no application object.
    CommandLine parse(const QStringList& arguments);
    // The usage with every option, the files and the exit statuses. Needs a
    // QCoreApplication (for the program's name).
    QString helpText() const;

    // A profile name: letters, digits, '.', '_' and '-', not starting with
    // '.', at most kProfileNameMax characters, so it stays one file name.
    static bool isValidProfileName(const QString& name);
    static constexpr int kProfileNameMax = 64;

private:
    QCommandLineParser parser_;
    QCommandLineOption help_, version_, connect_, list_, connections_, profile_, demo_, verbose_;
};

} // namespace tarvo
