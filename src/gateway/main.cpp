// tarvo-gateway: many units in one headless service, an HTTP API and metrics.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

#include "gateway/caller.h"
#include "gateway/gateway_app.h"
#include "gateway/gateway_config.h"
#include "gateway/password_source.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitConfigProblem = 2;
constexpr int kExitCannotStart = 1;

int checkConfig(const QString& path) {
    using namespace tarvo::gateway;
    const ConfigReading reading = readGatewayConfig(path);
    QStringList problems = reading.problems;
    for (const UnitConfig& unit : reading.config.units) {
        const PasswordReading password = readUnitPassword(unit, qEnvironmentVariable("CREDENTIALS_DIRECTORY"));
        if (!password.secret) problems << QStringLiteral("[unit.%1]: %2").arg(unit.name, password.problem);
    }
    if (const QString p = listenProblem(reading.config.server.address, false, false); !p.isEmpty()) problems << p;
    for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
    if (problems.isEmpty()) std::printf("%s: %zu units, fine\n", qPrintable(path), reading.config.units.size());
    return problems.isEmpty() ? kExitOk : kExitConfigProblem;
}

} // namespace

int main(int argc, char** argv) {
    // The panels are drawn off-screen; no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvo-gateway"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Keeps every unit of the config file logged in and serves their status, presets and parameters over an HTTP "
        "API (/api/v1) and Prometheus metrics (/metrics). SIGHUP reads the config file again; SIGTERM stops.\n\n"
        "The config file (INI): [server] listen=127.0.0.1:8080; one [unit.NAME] per unit with target=a.b.c.d[:port] "
        "| com<n>: | <number>@com<n>:, password_file=PATH (owner-only) or password_credential=ID (in "
        "$CREDENTIALS_DIRECTORY), level=1-4|Basic|Operator|Supervisor|Engineer, on_demand=true|false, "
        "on_demand_idle_seconds, "
        "alarm_link_down_seconds, alarm_silence_db, alarm_silence_seconds, alarm_clip_db, "
        "alarm_clock_offset_seconds."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption config(
        QStringList{QStringLiteral("c"), QStringLiteral("config")},
        QStringLiteral("The config file (default %1).").arg(QLatin1String(tarvo::gateway::kDefaultConfigPath)),
        QStringLiteral("FILE"), QLatin1String(tarvo::gateway::kDefaultConfigPath));
    const QCommandLineOption check(QStringLiteral("check-config"),
                                   QStringLiteral("Check the config file and the password files, print what is "
                                                  "wrong and exit (0: fine)."));
    parser.addOption(config);
    parser.addOption(check);
    parser.process(app);

    const QString path = parser.value(config);
    if (parser.isSet(check)) return checkConfig(path);
    tarvo::gateway::GatewayApp gateway(path);
    if (!gateway.start()) return kExitCannotStart;
    return app.exec();
}
