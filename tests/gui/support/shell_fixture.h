#pragma once
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell.h"
#include "support/sim_process.h"

namespace tarvo::testing {

// The program's shell with its own settings file, offscreen, and message
// boxes recorded instead of shown.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the event loop until pred() or the limit.
    bool spinUntil(const std::function<bool()>& pred, int limitMs = 5000);
    void spin(int ms);
    // Connects through the panel as the connect flow does; the events of
    // the login are then handled by the main loop.
    int connect(SimProcess& unit, const std::string& name = "Studio", const std::string& password = "tarvo");
    std::string title() const;
    std::string settingsFile() const;
    // The saved connections of the test: connect.dat in its own folder.
    std::string connectionFile() const;
    // How the shell starts; a test may name a connection, a store or a log.
    virtual ShellOptions options() const;

    QTemporaryDir dir_;
    QString previousFolder_;
    std::unique_ptr<Shell> shell_;
    std::vector<std::pair<std::string, std::string>> messages_;
};

// The shell logged in to a simulated unit of its own (started with unitArgs)
// over TCP, the session up and start-up's messages forgotten.
class ConnectedShellFixture : public ShellFixture {
protected:
    virtual std::vector<std::string> unitArgs() const { return {}; }
    void SetUp() override;
    void TearDown() override;
    SimProcess& unit() { return *unitProcess_; }
    std::unique_ptr<SimProcess> unitProcess_;
};

} // namespace tarvo::testing
