#include <QApplication>

#include "app/shell.h"
#include "app/shutdown_signals.h"

// Tarvo Remote: the front panel of a Tarvo audio processor on the desktop.
// Command-line arguments are not used.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tarvo");
    QApplication::setApplicationName("T8_remote");
    QGuiApplication::setDesktopFileName("org.tarvoremote.TarvoRemote");
    tarvo::Shell shell;
    // A session ending, a shutdown or Ctrl+C ends the program as closing
    // its window does, so the unit is logged out and its echo is back on.
    tarvo::ShutdownSignals shutdownSignals([&shell](int) { shell.requestQuit(); });
    return shell.run();
}
