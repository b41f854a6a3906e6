#include "gateway/gateway_app.h"

#include <QCoreApplication>
#include <QHttpServer>
#include <cstdio>

#include "gateway/api_server.h"
#include "gateway/caller.h"
#include "gateway/event_log.h"
#include "gateway/fleet.h"
#include "gateway/gateway_config.h"
#include "gateway/signal_watch.h"
#include "gateway/web_front.h"

namespace tarvo::gateway {

GatewayApp::GatewayApp(QString configPath, QObject* parent)
    : QObject(parent), configPath_(std::move(configPath)),
      fleet_(std::make_unique<Fleet>(qEnvironmentVariable("CREDENTIALS_DIRECTORY"))) {}

GatewayApp::~GatewayApp() {
    http_.reset();
    fleet_->stopAll();
}

bool GatewayApp::start() {
    const ConfigReading reading = readGatewayConfig(configPath_);
    for (const QString& problem : reading.problems) logNote(problem);
    if (!reading.serverUsable) return false;
    const ServerConfig& server = reading.config.server;
    // TLS and users come with the access layer; until then only loopback.
    if (const QString problem = listenProblem(server.address, false, false); !problem.isEmpty()) {
        logNote(problem);
        return false;
    }
    http_ = std::make_unique<QHttpServer>();
    api_ = std::make_unique<ApiServer>(*fleet_, localEngineerIdentify());
    api_->install(*http_);
    new WebFront(*http_, *fleet_, http_.get()); // the browser pages and their WebSockets
    const quint16 port = http_->listen(server.address, server.port);
    if (port == 0) {
        logNote(QStringLiteral("cannot listen on %1:%2").arg(server.address.toString()).arg(server.port));
        return false;
    }
    const QString host = server.address.protocol() == QAbstractSocket::IPv6Protocol
                             ? u'[' + server.address.toString() + u']'
                             : server.address.toString();
    std::printf("tarvo-gateway listening on http://%s:%u/\n", qPrintable(host), static_cast<unsigned>(port));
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
    if (reading.config.units.empty() && !reading.problems.isEmpty()) {
        logNote(QStringLiteral("reload: the config file has problems and no usable unit; nothing changed"));
        return;
    }
    logNote(QStringLiteral("reload: %1 units").arg(reading.config.units.size()));
    fleet_->apply(reading.config.units);
}

} // namespace tarvo::gateway
