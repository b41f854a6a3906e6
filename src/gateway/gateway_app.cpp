/*
 * Brings the service up and down. start() reads the config, prepares access control, binds the
 * port and only then hands the units to the fleet, which exists since the constructor because the
 * API server and the web pages both get a reference to it. From then on signals drive it: one
 * applies a new list of units, the other ends the event loop. A reload does not use the [server]
 * group it reads again, so a new address or port needs a restart.
 */
#include "gateway/gateway_app.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <cstdio>

#include "gateway/access/access_setup.h"
#include "gateway/access/bounded_listen.h"
#include "gateway/api_server.h"
#include "gateway/event_log.h"
#include "gateway/fleet.h"
#include "gateway/gateway_config.h"
#include "gateway/signal_watch.h"
#include "gateway/web_front.h"

namespace tarvo::gateway {

namespace {

// The API's bodies are small JSON objects; a request's body may be this long.
constexpr qint64 kLargestBody = 64 * 1024;

} // namespace

GatewayApp::GatewayApp(QString configPath, QObject* parent)
    : QObject(parent), configPath_(std::move(configPath)),
      fleet_(std::make_unique<Fleet>(qEnvironmentVariable("CREDENTIALS_DIRECTORY"))) {}

// The server goes first, so no route can reach a destroyed ApiServer or a stopped fleet.
GatewayApp::~GatewayApp() {
    http_.reset();
    api_.reset();
    fleet_->stopAll();
}

bool GatewayApp::start() {
    const ConfigReading reading = readGatewayConfig(configPath_);
    for (const QString& problem : reading.problems) logNote(problem);
    if (!reading.serverUsable) return false;
    const ServerAccessConfig& server = reading.config.server;
    AccessSetup setup = prepareAccess(server);
    if (!setup.problems.isEmpty()) {
        for (const QString& problem : setup.problems) logNote(problem);
        return false;
    }
    access_ = std::move(setup.access);
    http_ = std::make_unique<QHttpServer>();
    api_ = std::make_unique<ApiServer>(*fleet_, *access_);
    api_->install(*http_);
    // The browser pages and their WebSockets, admitted as the API is.
    new WebFront(*http_, *fleet_, socketIdentifyOf(*access_), http_.get());
    RequestLimits limits;
    limits.bodyBytes = kLargestBody;
    // Binding comes before fleet_->apply(), so a port already in use ends start() before the units
    // are applied.
    const BoundedListen listening = listenBounded(*http_, server.address, server.port, setup.tls, limits);
    if (!listening.error.isEmpty()) {
        logNote(listening.error);
        return false;
    }
    // An IPv6 address needs brackets before the port: ::1 with port 8080 is printed as [::1]:8080.
    const QString host = server.address.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + server.address.toString() + u']'
                             : server.address.toString();
    std::printf("tarvo-gateway listening on %s://%s:%u/\n", setup.tls ? "https" : "http", qPrintable(host),
                static_cast<unsigned>(listening.port));
    // Into a pipe or file stdout is block-buffered; without the flush the line could stay unseen
    // while the service runs.
    std::fflush(stdout);
    signals_ = std::make_unique<SignalWatch>();
    connect(signals_.get(), &SignalWatch::reloadRequested, this, &GatewayApp::reload);
    connect(signals_.get(), &SignalWatch::stopRequested, qApp, &QCoreApplication::quit);
    fleet_->apply(reading.config.units);
    return true;
}

void GatewayApp::reload() {
    const ConfigReading reading = readGatewayConfig(configPath_);
    for (const QString& problem : reading.problems) logNote(problem);
    // An unreadable file also gives an empty list, and applying that would take away the running
    // units. With one usable unit or more the list is applied despite problems.
    if (reading.config.units.empty() && !reading.problems.isEmpty()) {
        logNote(QStringLiteral("reload: the config file has problems and no usable unit; nothing changed"));
        return;
    }
    logNote(QStringLiteral("reload: %1 units").arg(reading.config.units.size()));
    fleet_->apply(reading.config.units);
}

} // namespace tarvo::gateway
