#pragma once
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <array>

#include "platform/qt/message_shower.h"
#include "scripts/trigger_scripts.h"

class QAbstractButton;
class QPushButton;
class QRadioButton;

namespace tarvo {

class Link;
class ScriptTextField;

namespace trigger_editor_ids {
inline constexpr int kDialog = 112;
// The radio buttons "#1" to "#8", in the order of the triggers.
inline constexpr std::array<int, 8> kTriggerButtons = {1392, 1399, 1394, 1397, 1398, 1395, 1400, 1401};
inline constexpr int kHighField = 1396;
inline constexpr int kLowField = 1404;
inline constexpr int kHighTest = 1421;
inline constexpr int kLowTest = 1420;
inline constexpr int kLoadFromCard = 1408;
inline constexpr int kSaveToCard = 1409;
inline constexpr int kApply = 1405;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
} // namespace trigger_editor_ids

// "Trigger Interface Script Editor" (112): a modeless window owned by the
// main window that loads the unit's trigger scripts, shows one trigger's HIGH
// and LOW scripts at a time, sends back the lines that changed, loads and
// saves them on the unit's memory card and tests a script. It deletes itself
// when closed.
class TriggerScriptEditor final : public QDialog {
    Q_OBJECT
public:
    TriggerScriptEditor(Link* link, QWidget* owner, MessageShower messages = {});
    ~TriggerScriptEditor() override;

    const TriggerScriptEditing& editing() const { return editing_; }
    // Whether the 500 ms fill timer runs.
    bool fillPending() const { return fillTimer_.isActive(); }

public slots:
    // The unit reported trigger lines (link event 1037): the editor fills
    // itself 500 ms after the last such report.
    void triggersChanged();

private:
    void fill();
    void showCurrent();
    void updateButtons();
    void readBackFields();
    ScriptTextField* field(ScriptSide side) const;
    void chooseTrigger(int trigger);
    void applyClicked();
    void okClicked();
    void loadClicked();
    void saveClicked();
    void testClicked(ScriptSide side);

    TriggerScriptEditing editing_;
    QTimer fillTimer_;
    std::array<QRadioButton*, 8> triggerButtons_{};
    ScriptTextField* highField_ = nullptr;
    ScriptTextField* lowField_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool reading_ = false; // a field is being read back (its message may move the focus)
};

// The open trigger script editors. The shell holds one of these: the menu
// command opens another editor each time, and the unit's trigger reports
// (link event 1037) reach every open one.
class TriggerEditors {
public:
    explicit TriggerEditors(Link* link, MessageShower messages = {});
    ~TriggerEditors(); // closes the editors still open
    TriggerEditors(const TriggerEditors&) = delete;
    TriggerEditors& operator=(const TriggerEditors&) = delete;

    // A new editor owned by owner (the main window), shown.
    TriggerScriptEditor* open(QWidget* owner);
    // Link event 1037: every open editor is told.
    void notifyAll();
    void closeAll();
    QList<TriggerScriptEditor*> openEditors() const;

private:
    Link* link_;
    MessageShower messages_;
    QList<QPointer<TriggerScriptEditor>> editors_;
};

} // namespace tarvo
