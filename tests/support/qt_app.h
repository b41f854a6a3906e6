#pragma once
#include <QApplication>
#include <QCoreApplication>

namespace tarvo::testing {

// One QApplication for a whole test binary, on the platform the environment
// names (the test runs set QT_QPA_PLATFORM=offscreen).
inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "tarvo-tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace tarvo::testing
