// tarvo-ctl: one job on one Tarvo per call, from the command line.
#include <QCoreApplication>

#include "ctl/ctl_main_run.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tarvo-ctl");
    return tarvo::ctl::runCtl(argc, argv);
}
