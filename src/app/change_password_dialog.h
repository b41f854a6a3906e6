#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;

namespace tarvo {

// "Change Password": the old password and the new one twice, typed masked,
// sent to the unit on "OK". The dialog stays open after the unit refuses,
// with the fields as typed; whatever was typed is wiped when it closes.
class ChangePasswordDialog final : public QDialog {
    Q_OBJECT
public:
    // Changes the password on the unit with the three texts (Windows-1252
    // bytes, at most 99 each): 0, 101 (old one wrong), 102 (new ones
    // differ), -3 (no answer in time: the outcome is not known) or another
    // code. The texts are wiped after it returns; it must not keep them.
    using ChangeFunction = std::function<int32_t(const std::string& oldPassword, const std::string& newPassword,
                                                 const std::string& newAgain)>;
    // Shows one message; empty: a message box over the dialog with the
    // program's title and "OK".
    using MessageFunction = std::function<void(const QString& text)>;

    static constexpr int kMaxLength = 99;
    // Dialog control ids, also the fields' object names "c<id>".
    static constexpr int kOldField = 1005;
    static constexpr int kNewField = 1006;
    static constexpr int kAgainField = 1007;
    static constexpr int kOkButton = 1;
    static constexpr int kCancelButton = 2;

    ChangePasswordDialog(ChangeFunction change, MessageFunction message, QWidget* parent);
    ~ChangePasswordDialog() override;

    // Closing by any way (OK after success, Cancel, Escape, the close
    // button) wipes the fields.
    void done(int result) override;

private:
    void tryChange();
    void showMessage(const QString& text);
    void wipeFields();

    ChangeFunction change_;
    MessageFunction message_;
    std::array<QLineEdit*, 3> fields_{};
};

} // namespace tarvo
