// tarvo-gateway's command line: the exit status of bad arguments, and the
// options of --help are the ones its manual page describes.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "gateway/support/gateway_process.h"

namespace tarvo::testing {
namespace {

// Runs the gateway program once per command line, waits for it to end and looks at its exit code
// and output. Bad arguments must give code 2 and an error that names the argument; the options
// printed by --help must be found in the manual page.
constexpr int kExitOk = 0;
constexpr int kExitBadArguments = 2;

struct ProgramRun {
    // Stays -1 when the program did not end by itself, which matches neither of the expected
    // codes.
    int exitCode = -1;
    QString out;
    QString err;
};

ProgramRun runGateway(const QStringList& arguments) {
    QProcess gateway;
    gateway.start(QString::fromLatin1(gatewayPath()), arguments);
    ProgramRun run;
    // Covers a program that fails to start, runs past the time limit or crashes. The caller then
    // gets -1 with empty output.
    if (!gateway.waitForFinished(kProgramWaitMs) || gateway.exitStatus() != QProcess::NormalExit) return run;
    run.exitCode = gateway.exitCode();
    run.out = QString::fromUtf8(gateway.readAllStandardOutput());
    run.err = QString::fromUtf8(gateway.readAllStandardError());
    return run;
}

TEST(GatewayCommandLine, BadArgumentsExitWithTwoAndSayWhy) {
    ensureQtApp();
    // Each command line is paired with a word its error message must contain; the last one is an
    // option without its value.
    const std::vector<std::pair<QStringList, const char*>> cases = {
        {{QStringLiteral("--no-such-option")}, "no-such-option"},
        {{QStringLiteral("stray")}, "stray"},
        {{QStringLiteral("--config")}, "config"},
    };
    for (const auto& [arguments, named] : cases) {
        const ProgramRun run = runGateway(arguments);
        EXPECT_EQ(run.exitCode, kExitBadArguments) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(named))) << run.err.toStdString();
    }
}

TEST(GatewayCommandLine, EveryOptionOfTheHelpIsInTheManualPage) {
    ensureQtApp();
    const ProgramRun help = runGateway({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, kExitOk);
    QFile page(QStringLiteral(TARVO_GATEWAY_MAN_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(page.readAll()).remove(u'\\'); // roff writes \-\-config
    // Takes only the option's name: from "--config=FILE" it would match "--config".
    static const QRegularExpression longOption(QStringLiteral("--[a-z][a-z-]+"));
    QStringList options;
    for (const auto& match : longOption.globalMatch(help.out)) options << match.captured();
    // Two options known to exist guard the loop below, which would pass without checking anything
    // if the pattern found none.
    ASSERT_TRUE(options.contains(QStringLiteral("--hash-password")));
    ASSERT_TRUE(options.contains(QStringLiteral("--check-config")));
    for (const QString& option : options)
        EXPECT_TRUE(manual.contains(option)) << option.toStdString() << " is not in the manual page";
}

} // namespace
} // namespace tarvo::testing
