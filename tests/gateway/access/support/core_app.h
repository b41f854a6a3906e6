#pragma once
#include <QCoreApplication>

namespace tarvo::testing {

// One QCoreApplication for the whole test binary (the HTTP server, sockets
// and the network manager need its event loop).
inline QCoreApplication& coreApp() {
    static int argc = 1;
    static char name[] = "tarvo-gateway-access-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

} // namespace tarvo::testing
