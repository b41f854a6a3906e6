#pragma once
#include <QDialog>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace tarvo {

class ConnectionDatabase;

// Select Connection (166): the names of the saved connections (list 1150),
// the first one selected; OK (disabled with an empty list) or a double
// click hands the selected one's name to onConnect and closes the dialog.
class SelectConnectionDialog final : public QDialog {
    Q_OBJECT
public:
    using Connect = std::function<void(const std::string& name)>;
    SelectConnectionDialog(const ConnectionDatabase& database, Connect onConnect, QWidget* parent = nullptr);

private:
    void connectSelected();

    QListWidget* list_;
    QPushButton* ok_;
    Connect connect_;
};

} // namespace tarvo
