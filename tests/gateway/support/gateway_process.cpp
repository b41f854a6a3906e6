/*
 * Runs the gateway as a child process and talks to it by HTTP and signals. The constructor blocks
 * until the gateway prints its listening address, ends, or 20 s have passed; the port is set only
 * in the first case, so started() has to be checked before any request. What the child writes on
 * stderr is gathered in log_ by several methods, since each read empties the process's buffer.
 * waitUntil() keeps Qt events flowing while a test polls for a condition.
 */
#include "gateway/support/gateway_process.h"

#include <signal.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>

namespace tarvo::testing {

namespace {

constexpr int kStartMs = 20000;
constexpr int kStopMs = 30000;

} // namespace

const char* gatewayPath() { return TARVO_GATEWAY_PATH; }

// May be called any number of times; only the first call creates the application, which is never
// deleted. argc and argv are static because QGuiApplication keeps referring to them for as long as
// it lives.
void ensureQtApp() {
    static int argc = 1;
    static char name[] = "tarvo-gateway-tests";
    static char* argv[] = {name, nullptr};
    // A GUI application on the off-screen platform: the unit workers of the
    // in-process tests draw their panels.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

// done() is tried before the clock, so a condition that already holds succeeds even with a timeout
// of 0. The time is checked only between calls, so a slow done() can run past the limit.
bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // processEvents() returns at once when nothing is pending, so without this sleep the loop
        // would spin.
        QThread::msleep(20);
    }
    return true;
}

GatewayProcess::GatewayProcess(const QString& configPath, const QStringList& extraArgs) {
    ensureQtApp();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child is always off-screen, whatever the environment says; ensureQtApp() on the other
    // hand keeps a platform that is already set.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process_.setProcessEnvironment(env);
    process_.start(QString::fromLatin1(gatewayPath()), QStringList{QStringLiteral("--config"), configPath} + extraArgs);
    if (!process_.waitForStarted(kStartMs)) return;
    static const QRegularExpression listening(QStringLiteral("listening on (https?)://[^ ]+:(\\d+)/"));
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // Watching the state lets a gateway that exits early, for instance over its config, fail the
    // start at once and not after 20 s.
    while (timer.elapsed() < kStartMs && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
        log_ += process_.readAllStandardError();
        // Matches all the output so far, as the line may arrive in pieces over several reads.
        const auto m = listening.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            scheme_ = m.captured(1);
            port_ = m.captured(2).toInt();
            break;
        }
    }
}

GatewayProcess::~GatewayProcess() { stop(); }

QString GatewayProcess::log() {
    QCoreApplication::processEvents();
    log_ += process_.readAllStandardError();
    return QString::fromUtf8(log_);
}

void GatewayProcess::signal(int number) {
    // Once the process has ended its id is 0, and kill() with 0 would signal the test's own
    // process group.
    if (process_.state() == QProcess::Running) ::kill(static_cast<pid_t>(process_.processId()), number);
}

// Can be called again: after a first stop it just returns the exit code, which is what happens
// when the destructor follows an explicit stop(). A crash and a forced kill both give -1.
int GatewayProcess::stop() {
    if (process_.state() == QProcess::NotRunning) return process_.exitCode();
    signal(SIGTERM);
    if (!process_.waitForFinished(kStopMs)) {
        process_.kill();
        process_.waitForFinished(kStartMs);
        return -1;
    }
    log_ += process_.readAllStandardError();
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

HttpAnswer GatewayProcess::get(const QString& path) { return send("GET", path, {}); }

HttpAnswer GatewayProcess::send(const QByteArray& method, const QString& path, const QByteArray& body) {
    return send(HttpCall{method, path, body, {}, std::nullopt});
}

QString GatewayProcess::origin() const { return QStringLiteral("%1://127.0.0.1:%2").arg(scheme_).arg(port_); }

// Takes the call by value because it turns the path in url into a full address, so the caller's
// copy keeps the path.
HttpAnswer GatewayProcess::send(HttpCall call) {
    call.url = origin() + call.url;
    HttpAnswer answer = exchange(call);
    log_ += process_.readAllStandardError();
    return answer;
}

} // namespace tarvo::testing
