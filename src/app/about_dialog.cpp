#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvo {

AboutDialog::AboutDialog(QWidget* parent, const QString& logPlace) : QDialog(parent) {
    setObjectName("dialog100");
    setWindowTitle("About Tarvo Remote");
    auto* box = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("<b>Tarvo Remote</b> %1").arg(QStringLiteral(TARVO_VERSION)), this);
    name->setObjectName("programName");
    auto* what = new QLabel("Remote control for the Tarvo broadcast audio processor:\n"
                            "its front panel, meters, presets, schedule and system settings,\n"
                            "over Ethernet, a serial port or a modem.",
                            this);
    auto* log = new QLabel(logPlace.isEmpty()
                               ? QStringLiteral("Support log: off (start with --verbose, or set TARVO_LOG to a file).")
                               : QStringLiteral("Support log: %1").arg(logPlace),
                           this);
    log->setObjectName("supportLog");
    log->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->addWidget(name);
    box->addWidget(what);
    box->addWidget(log);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    box->addWidget(buttons);
    setFixedSize(sizeHint());
}

} // namespace tarvo
