#pragma once
#include <QDialog>
#include <memory>
#include <vector>

#include "connection/connection_database.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarvo {

namespace platform {
class SettingsStore;
}

// Edit Connection (167) on a clone of the database: the list of entries
// (1156), the fields of the selected one (name 1151, phone 1152, password
// 1153, modem init 1158, IP 1157, port selector 1017 with "COM 1" to
// "COM 4" and the device each stands for, "Connect over Ethernet" 1002),
// New (1154), Delete (1155), OK and Cancel. A field goes into the entry
// when it loses the keyboard focus. OK hands the clone back; the caller
// saves it. With Cancel the clone is dropped.
class EditConnectionDialog final : public QDialog {
    Q_OBJECT
public:
    // settings (for the devices of the COM ports) may be null.
    EditConnectionDialog(const ConnectionDatabase& database, bool passwordsKept,
                         const platform::SettingsStore* settings, QWidget* parent = nullptr);
    ~EditConnectionDialog() override;

    ConnectionDatabase& edited() { return *clone_; }
    // The edited clone (after OK).
    std::unique_ptr<ConnectionDatabase> takeDatabase() { return std::move(clone_); }

private:
    ConnectionEntry* selected() const;
    void showEntry(const ConnectionEntry& entry);
    void switchEnabledFields(bool ethernet);
    void commitField(QLineEdit* field);
    void commitAll();
    bool addressAcceptable();
    void addNew();
    void deleteSelected();
    void confirm();
    void showDevice(int index);

    std::unique_ptr<ConnectionDatabase> clone_;
    const platform::SettingsStore* settings_;
    bool passwordsKept_;
    std::vector<ConnectionEntry*> rows_; // the entry of each list line
    bool filling_ = false;

    QListWidget* list_;
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* password_;
    QLineEdit* modemInit_;
    QLineEdit* address_;
    QComboBox* port_;
    QLabel* device_;
    QCheckBox* ethernet_;
    QLabel* note_;
};

} // namespace tarvo
