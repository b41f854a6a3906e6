#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <functional>

#include "gateway/access/support/http_exchange.h"

namespace tarvo::testing {

// A real tarvo-gateway for one test, started with a config file and
// stopped (SIGTERM) when the object goes.
class GatewayProcess {
public:
    explicit GatewayProcess(const QString& configPath, const QStringList& extraArgs = {});
    ~GatewayProcess();

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" or, with TLS, "https://...".
    QString origin() const;
    qint64 pid() const { return process_.processId(); }
    // Everything the gateway wrote on stderr so far.
    QString log();
    void signal(int number);
    // SIGTERM and the exit code (-1 when it did not end within 20 s).
    int stop();

    HttpAnswer get(const QString& path);
    HttpAnswer send(const QByteArray& method, const QString& path, const QByteArray& body);
    // Any request of the gateway: `call.url` is the path (the origin is put before it).
    HttpAnswer send(HttpCall call);

private:
    QProcess process_;
    QByteArray log_;
    QString scheme_;
    int port_ = 0;
};

// A program a test starts (the gateway, its password tool) starts and ends within this.
inline constexpr int kProgramWaitMs = 20000;

// Keeps the Qt event loop running until done() holds or timeoutMs passed.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000);

// The one QCoreApplication of the test binary.
void ensureQtApp();

const char* gatewayPath();

} // namespace tarvo::testing
