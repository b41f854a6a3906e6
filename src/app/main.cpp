#include <QApplication>

#include "app/shell.h"
#include "app/shutdown_signals.h"

// Tarvo Remote: the front panel of a Tarvo audio processor on the desktop.
// A preset or system file given as the one argument opens offline.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tarvo");
    QApplication::setApplicationName("T8_remote");
    QGuiApplication::setDesktopFileName("org.tarvoremote.TarvoRemote");
    tarvo::Shell shell;
    // Desktop integration: a file from the file manager (Exec=tarvo-remote %f) opens offline.
    if (argc == 2 && argv[1][0] != '-') shell.setStartupDocument(QString::fromLocal8Bit(argv[1]).toStdString());
    // A session ending, a shutdown or Ctrl+C ends the program as closing
    // its window does, so the unit is logged out and its echo is back on.
    tarvo::ShutdownSignals shutdownSignals([&shell](int) { shell.requestQuit(); });
    return shell.run();
}
