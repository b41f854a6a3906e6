#pragma once
#include <QDialog>
#include <QPointer>

#include "platform/qt/message_shower.h"
#include "scripts/schedule_scripts.h"

class QCheckBox;

namespace tarvo {

class Link;
class ScriptHolder;
class ScriptTextField;

namespace schedule_scripts_ids {
inline constexpr int kDialog = 113;
inline constexpr int kStartTest = 2002;
inline constexpr int kStartField = 2003;
inline constexpr int kStartEnabled = 2004;
inline constexpr int kEndField = 2005;
inline constexpr int kEndEnabled = 2006;
inline constexpr int kEndTest = 2007;
} // namespace schedule_scripts_ids

// "Scripts" (113): the start and end scripts of the daypart being edited, a
// modeless window owned by the main window, placed at its right edge. Every
// edit goes straight into the daypart editor page's ScriptHolder; there is no
// OK or Cancel. It deletes itself when closed.
class ScheduleScriptsWindow final : public QDialog {
    Q_OBJECT
public:
    ScheduleScriptsWindow(ScriptHolder& holder, Link* link, QWidget* owner, MessageShower messages = {});
    ~ScheduleScriptsWindow() override;

    // The holder goes with its page: the window no longer reads or writes it.
    void detach() { editing_.detach(); }
    const ScheduleScriptsEditing& editing() const { return editing_; }

private:
    ScheduleScriptsEditing editing_;
    bool reading_ = false;
};

// The one "Scripts" window of the daypart editor. The shell holds one: the
// "Scripts" button (726) opens it, and the panel's script editor closer
// closes it when the editor page (and its ScriptHolder) goes.
class ScheduleScriptsWindows {
public:
    explicit ScheduleScriptsWindows(QWidget* owner, MessageShower messages = {});
    ~ScheduleScriptsWindows();
    ScheduleScriptsWindows(const ScheduleScriptsWindows&) = delete;
    ScheduleScriptsWindows& operator=(const ScheduleScriptsWindows&) = delete;

    // Brings the open window to the top, or creates one for holder. Returns 0.
    int open(ScriptHolder& holder, Link* link);
    // Destroys the window if it is open, without touching its holder again.
    void close();
    ScheduleScriptsWindow* window() const;

private:
    QWidget* owner_;
    MessageShower messages_;
    QPointer<ScheduleScriptsWindow> window_;
};

} // namespace tarvo
