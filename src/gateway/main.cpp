// tarvo-gateway: many units in one headless service, an HTTP API and metrics.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

#include "gateway/access/access_setup.h"
#include "gateway/access/new_password_input.h"
#include "gateway/gateway_app.h"
#include "gateway/gateway_config.h"
#include "gateway/password_source.h"

namespace {

// The exit status: 0 after a clean stop or a fine check, 1 when the service
// cannot start as configured, 2 for bad arguments.
constexpr int kExitOk = 0;
constexpr int kExitCannotStart = 1;
constexpr int kExitBadArguments = 2;

// Uses the same readers as the service but makes no GatewayApp, so no API is served and no fleet
// starts. It is stricter than GatewayApp::start(): a unit with a bad target gives status 1 here,
// while start() logs the problem and goes on with the other units.
int checkConfig(const QString& path) {
    using namespace tarvo::gateway;
    const ConfigReading reading = readGatewayConfig(path);
    QStringList problems = reading.problems;
    for (const UnitConfig& unit : reading.config.units) {
        // Units with a config problem are not in this list, so their passwords are checked only
        // once the config is right. The reading is dropped at the end of each round; only the
        // problem text is kept.
        const PasswordReading password = readUnitPassword(unit, qEnvironmentVariable("CREDENTIALS_DIRECTORY"));
        if (!password.secret) problems << QStringLiteral("[unit.%1]: %2").arg(unit.name, password.problem);
    }
    // A [server] group that cannot be read is reported once, above.
    if (reading.serverUsable) problems << prepareAccess(reading.config.server).problems;
    for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty()) std::printf("%s: %zu units, fine\n", qPrintable(path), reading.config.units.size());
    return problems.isEmpty() ? kExitOk : kExitCannotStart;
}

} // namespace

int main(int argc, char** argv) {
    // The panels are drawn off-screen; no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication picks its platform plugin here, so QT_QPA_PLATFORM has to be set before this
    // line; a value already in the environment wins.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvo-gateway"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Keeps every unit of the config file logged in and serves their status, presets and parameters over an HTTP "
        "API (/api/v1) and Prometheus metrics (/metrics). SIGHUP reads the config file again; SIGTERM stops.\n\n"
        "The config file (INI): [server] listen=127.0.0.1:8080, certificate=PATH and key=PATH (PEM: HTTPS only), "
        "users=PATH (accounts made with tarvo-gateway-passwd); an address other than loopback needs all three. "
        "One [unit.NAME] per unit with target=a.b.c.d[:port] "
        "| com<n>: | <number>@com<n>:, password_file=PATH (owner-only) or password_credential=ID (in "
        "$CREDENTIALS_DIRECTORY), level=1-4|Basic|Operator|Supervisor|Engineer, on_demand=true|false, "
        "on_demand_idle_seconds, "
        "alarm_link_down_seconds, alarm_silence_db, alarm_silence_seconds, alarm_clip_db, "
        "alarm_clock_offset_seconds.\n\n"
        "Exit status: 0 after a clean stop, 1 when the configuration, the users file or the TLS files cannot be "
        "used or the port cannot be listened on, 2 for bad arguments."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption config(
        QStringList{QStringLiteral("c"), QStringLiteral("config")},
        QStringLiteral("The config file (default %1).").arg(QLatin1String(tarvo::gateway::kDefaultConfigPath)),
        QStringLiteral("FILE"), QLatin1String(tarvo::gateway::kDefaultConfigPath));
    const QCommandLineOption check(QStringLiteral("check-config"),
                                   QStringLiteral("Check the config file, the password files, the users file and "
                                                  "the TLS files, print what is wrong and exit (0: fine, 1: not)."));
    const QCommandLineOption hashPassword(
        QStringLiteral("hash-password"),
        QStringLiteral("Read a password from standard input (asked twice without echo on a terminal), print its "
                       "hash for a line of the users file and exit."));
    parser.addOption(config);
    parser.addOption(check);
    parser.addOption(hashPassword);
    // parse() is used because process() would exit by itself with status 1 on an error, where 2 is
    // promised. It also leaves the help and version options to be handled below.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "tarvo-gateway: %s\n", qPrintable(parser.errorText()));
        return kExitBadArguments;
    }
    // parse() takes stray arguments without an error. If they were let through, a file name given
    // without -c would be ignored and the default config used.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "tarvo-gateway: unexpected argument %s\n",
                     qPrintable(parser.positionalArguments().first()));
        return kExitBadArguments;
    }
    // showHelp() and showVersion() end the process, so nothing after them runs when their option
    // is set.
    if (parser.isSet(QStringLiteral("help"))) parser.showHelp(kExitOk);
    if (parser.isSet(QStringLiteral("version"))) parser.showVersion();

    // Comes before the config path is used, so a hash can be made on a machine without a config
    // file. It also wins when check-config is given too.
    if (parser.isSet(hashPassword)) return tarvo::gateway::runHashPassword(stdin, stdout, stderr);
    const QString path = parser.value(config);
    if (parser.isSet(check)) return checkConfig(path);
    // Declared after app and so destroyed before it, while Qt is still up; its destructor stops
    // the units.
    tarvo::gateway::GatewayApp gateway(path);
    if (!gateway.start()) return kExitCannotStart;
    // Runs until the stop request connected in start() calls quit(), which gives status 0.
    return app.exec();
}
