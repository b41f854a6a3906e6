/*
 * Gives each GUI test a started shell in a temporary folder and takes it down again. The base
 * set-up makes that folder the process's current one, starts the shell on settings and connection
 * files inside it and collects its messages. Since the tests run on the event loop's own thread,
 * they wait by running Qt events until a condition holds. The connected variant adds a simulated
 * unit after the base set-up, and at the end it drops the shell before the unit.
 */
#include "gui/support/shell_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include "app/main_window.h"
#include "panel/panel.h"
#include "support/panel_session.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/qt_text.h"
#include "support/qt_app.h"

namespace tarvo::testing {

void ShellFixture::SetUp() {
    qtApp();
    ASSERT_TRUE(dir_.isValid());
    // Each test works in a folder of its own, with its own connection file.
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    shell_ = std::make_unique<Shell>(
        std::make_unique<platform::QtSettingsStore>(QString::fromStdString(settingsFile())), options());
    shell_->setMessagePresenter([this](std::string_view text, std::string_view caption) {
        messages_.emplace_back(std::string(text), std::string(caption));
    });
    ASSERT_TRUE(shell_->start());
}

// The shell goes while its folder is still current; the folder itself is removed later, when dir_
// is destroyed with the fixture.
void ShellFixture::TearDown() {
    shell_.reset();
    QDir::setCurrent(previousFolder_);
}

std::string ShellFixture::settingsFile() const { return dir_.path().toStdString() + "/T8_remote.conf"; }

std::string ShellFixture::connectionFile() const { return dir_.path().toStdString() + "/connect.dat"; }

ShellOptions ShellFixture::options() const {
    ShellOptions options;
    options.connectionFile = connectionFile();
    return options;
}

// pred is asked before the time is checked, so a condition that already holds succeeds without
// running any event.
bool ShellFixture::spinUntil(const std::function<bool()>& pred, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// A condition that never holds turns the limit into the duration.
void ShellFixture::spin(int ms) {
    spinUntil([] { return false; }, ms);
}

int ShellFixture::connect(SimProcess& unit, const std::string& name, const std::string& password) {
    shell_->setCurrentConnectionName(name);
    return openPanelSession(shell_->panel(), unit.target(), password);
}

void ConnectedShellFixture::SetUp() {
    ShellFixture::SetUp();
    unitProcess_ = std::make_unique<SimProcess>(unitArgs());
    ASSERT_TRUE(unit().started());
    ASSERT_EQ(connect(unit()), 0);
    ASSERT_TRUE(spinUntil([&] { return shell_->panel().sessionResult() == 0; }));
    messages_.clear(); // the start-up's note on the missing connection file
}

void ConnectedShellFixture::TearDown() {
    ShellFixture::TearDown();
    unitProcess_.reset();
}

std::string ShellFixture::title() const { return platform::toCp1252(shell_->mainWindow().windowTitle()); }

} // namespace tarvo::testing
