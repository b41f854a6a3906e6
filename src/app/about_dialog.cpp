/*
 * Builds a small fixed-size dialog with the program's name, version and purpose, closed by its Ok
 * button.
 */
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvo {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("dialog100");
    setWindowTitle("About Tarvo Remote");
    auto* box = new QVBoxLayout(this);
    // TARVO_VERSION must be a string literal, because QStringLiteral works on it at compile time.
    auto* name = new QLabel(QStringLiteral("<b>Tarvo Remote</b> %1").arg(QStringLiteral(TARVO_VERSION)), this);
    name->setObjectName("programName");
    auto* what = new QLabel("Remote control for the Tarvo broadcast audio processor:\n"
                            "its front panel, meters, presets, schedule and system settings,\n"
                            "over Ethernet, a serial port or a modem.",
                            this);
    box->addWidget(name);
    box->addWidget(what);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    box->addWidget(buttons);
    // Must follow the last addWidget, since the size hint covers only what the layout holds by
    // then.
    setFixedSize(sizeHint());
}

} // namespace tarvo
