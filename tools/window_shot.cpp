// tarvo-window-shot: the program's main window as a new user first sees it
// (no saved unit, its first-run note on the controls pane), drawn offscreen
// into a PNG file. For the README's pictures (scripts/screenshots.sh).
//
//   tarvo-window-shot OUT.png
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "app/shell.h"
#include "platform/qt/qt_settings_store.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvo-window-shot OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // A folder of its own: no connect.dat, no settings of the user's.
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) return 1;
    int code = 0;
    {
        tarvo::Shell shell(std::make_unique<tarvo::platform::QtSettingsStore>(dir.filePath("T8_remote.conf")));
        shell.setMessagePresenter([](std::string_view, std::string_view) {});
        if (!shell.start()) return 1;
        QCoreApplication::processEvents();
        if (!shell.mainWindow().grab().save(out)) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            code = 1;
        }
    }
    return code;
}
