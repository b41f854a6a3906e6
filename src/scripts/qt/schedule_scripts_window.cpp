/*
 * Shows a daypart's start and end scripts in a modeless window and manages that window's lifetime.
 * The window builds two groups of the same make, whose signals pass texts and ticks straight to
 * editing_. ScheduleScriptsWindows keeps it in a QPointer, which turns null when the window
 * deletes itself. The holder given to open must stay valid until the window is detached or
 * destroyed.
 */
#include "scripts/qt/schedule_scripts_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/dialog_controls.h"
#include "scripts/qt/script_text_field.h"
#include "scripts/trigger_script_messages.h"
#include "platform/qt/qt_held_input_mark.h"

namespace tarvo {

// An empty shower is replaced by showMessageBox, so the callback can call show unchecked.
ScheduleScriptsWindow::ScheduleScriptsWindow(ScriptHolder& holder, Link* link, QWidget* owner, MessageShower messages)
    : QDialog(owner), editing_(holder, link,
                               [this, show = messages ? std::move(messages) : MessageShower(showMessageBox)](
                                   const std::string& text) { show(text, script_text::kCaption, this); }) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // Its "Test" buttons send lines: never inside another wait for the unit.
    platform::holdInputDuringWaits(*this);
    setWindowTitle(QStringLiteral("Scripts"));
    tagControl(this, schedule_scripts_ids::kDialog);

    auto* layout = new QVBoxLayout(this);
    // Builds and wires one group. The connections capture which and text by value because they run
    // long after this lambda's locals are gone.
    auto addScript = [&](const QString& title, const QString& enableText, DaypartScript which, int fieldId,
                         int enableId, int testId) {
        auto* box = new QGroupBox(title, this);
        auto* column = new QVBoxLayout(box);
        auto* text = tagControl(new ScriptTextField(box), fieldId);
        text->setScriptText(editing_.fieldText(which));
        column->addWidget(text, 1);
        auto* row = new QHBoxLayout;
        auto* enabled = tagControl(new QCheckBox(enableText, box), enableId);
        enabled->setChecked(editing_.executionEnabled(which));
        auto* test = tagControl(new QPushButton(QStringLiteral("Test"), box), testId);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press "Test" and
        // send the script.
        test->setAutoDefault(false);
        row->addWidget(enabled, 1);
        row->addWidget(test);
        column->addLayout(row);
        layout->addWidget(box, 1);
        connect(text, &ScriptTextField::left, this, [this, which, text] {
            // One flag serves both fields. Should fieldLeft open a message box, the focus moves
            // and a field may report left again; that nested signal is dropped.
            if (reading_) return;
            reading_ = true;
            editing_.fieldLeft(which, text->scriptText());
            reading_ = false;
        });
        // Unlike toggled, clicked is not emitted by setChecked, so only the user's own ticks are
        // written.
        connect(enabled, &QCheckBox::clicked, this,
                [this, which](bool ticked) { editing_.setExecutionEnabled(which, ticked); });
        // Takes the text as it stands in the field now, not the stored script.
        connect(test, &QPushButton::clicked, this, [this, text] { editing_.test(text->scriptText()); });
    };
    addScript(QStringLiteral("Start Script"), QStringLiteral("Enable Start Script Execution"), DaypartScript::Start,
              schedule_scripts_ids::kStartField, schedule_scripts_ids::kStartEnabled, schedule_scripts_ids::kStartTest);
    addScript(QStringLiteral("End Script"), QStringLiteral("Enable End Script Execution"), DaypartScript::End,
              schedule_scripts_ids::kEndField, schedule_scripts_ids::kEndEnabled, schedule_scripts_ids::kEndTest);
    resize(420, 420);
    if (owner) {
        // An owner frame at x 100 and 800 wide puts the window at x 900, level with its top.
        const QRect frame = owner->frameGeometry();
        move(frame.x() + frame.width(), frame.y());
    }
}

// The child fields are deleted by the base class destructor, after editing_ is gone, so they are
// released here while the members their handlers use still exist.
ScheduleScriptsWindow::~ScheduleScriptsWindow() { releaseScriptFields(*this); }

ScheduleScriptsWindows::ScheduleScriptsWindows(QWidget* owner, MessageShower messages)
    : owner_(owner), messages_(std::move(messages)) {}

ScheduleScriptsWindows::~ScheduleScriptsWindows() {
    // Deletes directly, without waiting for the event loop as the deletion started by close()
    // does.
    if (window_) {
        window_->detach();
        delete window_.data();
    }
}

int ScheduleScriptsWindows::open(ScriptHolder& holder, Link* link) {
    // A window that is already open keeps the holder and link it was made with; the arguments are
    // ignored. To switch holders, call close first.
    if (ScheduleScriptsWindow* open = window()) {
        open->raise();
        open->activateWindow();
        return 0;
    }
    window_ = new ScheduleScriptsWindow(holder, link, owner_, messages_);
    window_->show();
    return 0;
}

// Detaching comes first so that a field left during closing no longer reaches the holder. The
// window's deletion is deferred to the event loop, so the pointer is cleared at once and the next
// open makes a new window.
void ScheduleScriptsWindows::close() {
    if (!window_) return;
    window_->detach();
    window_->close();
    window_ = nullptr;
}

// A window the user closed is hidden at once but deleted later; in between it counts as not open.
ScheduleScriptsWindow* ScheduleScriptsWindows::window() const {
    return window_ && !window_->isHidden() ? window_.data() : nullptr;
}

} // namespace tarvo
