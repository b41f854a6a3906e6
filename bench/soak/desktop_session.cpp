/*
 * Runs a Shell through sessions by turning a Qt event loop in bounded waits. A session is opened
 * through the port, waited for in runUntil() until the panel holds the login's result, kept alive
 * by runFor() and ended by the menu command. start() has to succeed before the other steps, since
 * they work on the shell and port it creates.
 */
#include "soak/desktop_session.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "link/link.h"
#include "link/result_codes.h"
#include "panel/panel.h"
#include "platform/qt/qt_settings_store.h"
#include "tables/menu_ids.h"

namespace tarvo::soak {

namespace {

constexpr int kSessionUpLimitMs = 10000;
constexpr int kLoopCheckMs = 10;
constexpr const char* kConnectionName = "Soak";

} // namespace

DesktopSession::DesktopSession() = default;

// The port was built on the shell's panel, so it goes first. The folder is the first member
// declared and so is destroyed last, after the shell that keeps its settings there.
DesktopSession::~DesktopSession() {
    port_.reset();
    shell_.reset();
}

bool DesktopSession::start() {
    if (!folder_.isValid()) return false;
    ShellOptions options;
    options.connectionFile = folder_.filePath("connect.dat").toStdString();
    shell_ =
        std::make_unique<Shell>(std::make_unique<platform::QtSettingsStore>(folder_.filePath("soak.conf")), options);
    // Start-up tells of the missing connection file; that is the only
    // message expected, so it is not counted.
    shell_->setMessagePresenter([](std::string_view, std::string_view) {});
    if (!shell_->start()) return false;
    // Replaces the silent presenter, so that only messages after start-up add to messages_.
    shell_->setMessagePresenter([this](std::string_view, std::string_view) { ++messages_; });
    shell_->setCurrentConnectionName(kConnectionName);
    port_ = std::make_unique<PanelSessionPort>(shell_->panel());
    return true;
}

bool DesktopSession::runUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() >= limitMs) loop.quit();
    });
    check.start(kLoopCheckMs);
    // Testing done() first avoids a 10 ms wait for something already true. The last call decides
    // the result, so a condition met just at the limit still counts.
    if (!done()) loop.exec();
    return done();
}

void DesktopSession::runFor(int ms) {
    QElapsedTimer waited;
    waited.start();
    runUntil([&] { return waited.elapsed() >= ms; }, ms);
}

bool DesktopSession::open(const std::string& target, const std::string& password, StepFailures& failures) {
    const int32_t opened = port_->openSession(target, password, "");
    if (opened != result::Ok) {
        // A connect result of Ok means the connection was made, so the step that failed was the
        // login.
        failures.note(port_->connectResult() == result::Ok ? "login" : "connect", opened);
        return false;
    }
    Panel& panel = shell_->panel();
    if (!runUntil([&] { return panel.sessionResult() == result::Ok; }, kSessionUpLimitMs)) {
        failures.note("session up", panel.sessionResult());
        return false;
    }
    return true;
}

bool DesktopSession::sessionUp() {
    Link* link = shell_->panel().link();
    return link && link->isConnected() && !link->linkLost();
}

void DesktopSession::close(StepFailures& failures) {
    shell_->command(menu::Disconnect);
    Link* link = shell_->panel().link();
    // A panel without a link counts as disconnected.
    if (link && link->isConnected()) failures.note("disconnect", result::ErrorReply);
}

} // namespace tarvo::soak
