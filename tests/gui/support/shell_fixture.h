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

    QTemporaryDir dir_;
    QString previousFolder_;
    std::unique_ptr<Shell> shell_;
    std::vector<std::pair<std::string, std::string>> messages_;
};

} // namespace tarvo::testing
