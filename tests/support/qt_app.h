#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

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

// Turns the event loop until done() holds or limitMs have passed; whether
// it holds.
inline bool spinUntil(const std::function<bool()>& done, int limitMs = 5000) {
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace tarvo::testing
