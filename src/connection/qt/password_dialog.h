#pragma once
#include <QDialog>
#include <optional>
#include <string>

class QLineEdit;

namespace tarvo {

// Password (195): one masked field (1253) of at most 99 characters.
class PasswordDialog final : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);
    // The typed text (Windows-1252 bytes) after OK.
    std::string password() const;
    // Runs the dialog: the text after OK, nothing after Cancel.
    static std::optional<std::string> ask(QWidget* parent);

private:
    QLineEdit* field_;
};

} // namespace tarvo
