#include <QApplication>

#include "app/shell.h"

// Tarvo Remote: the front panel of a Tarvo audio processor on the desktop.
// Command-line arguments are not used.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tarvo");
    QApplication::setApplicationName("T8_remote");
    QGuiApplication::setDesktopFileName("org.tarvoremote.TarvoRemote");
    tarvo::Shell shell;
    return shell.run();
}
