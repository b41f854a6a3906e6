#pragma once
#include <QDialog>

namespace tarvo {

// "About Tarvo Remote": the program's name, version and what it is, and
// where the log for support is written.
class AboutDialog final : public QDialog {
    Q_OBJECT
public:
    // logPlace: where the log goes (a file's path, "standard error"); empty: it is off.
    AboutDialog(QWidget* parent, const QString& logPlace);
};

} // namespace tarvo
