#pragma once
#include <QObject>
#include <QString>
#include <memory>

class QHttpServer;

namespace tarvo::gateway {

class AccessControl;
class ApiServer;
class Fleet;
class SignalWatch;

// The running gateway: its config file, the units, the HTTP server and the
// signals that reload the config or stop the service.
class GatewayApp final : public QObject {
    Q_OBJECT
public:
    explicit GatewayApp(QString configPath, QObject* parent = nullptr);
    ~GatewayApp() override;

    // Reads the config, listens and starts the units; false (with the
    // reasons logged) when the service cannot start.
    bool start();
    // Reads the config again: units added, removed or changed; the others
    // keep their sessions.
    void reload();
    Fleet& fleet() { return *fleet_; }

private:
    const QString configPath_;
    std::unique_ptr<Fleet> fleet_;
    std::unique_ptr<AccessControl> access_; // before the server, whose routes use it
    std::unique_ptr<QHttpServer> http_;
    std::unique_ptr<ApiServer> api_;
    std::unique_ptr<SignalWatch> signals_;
};

} // namespace tarvo::gateway
