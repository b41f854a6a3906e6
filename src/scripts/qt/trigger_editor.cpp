/*
 * Lays out the trigger script window and passes each click, edit and loss of focus to a
 * TriggerScriptEditing object, then redraws the fields and buttons from the state that object
 * leaves. Commands that use the edited scripts first read back the fields, because typed text
 * reaches the object only when a field is left. Reports from the unit go the other way: each one
 * restarts a timer, and its timeout fills the fields from the link's table. TriggerEditors tracks
 * the windows through guarded pointers, since each window deletes itself on closing.
 */
#include "scripts/qt/trigger_editor.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/qt/dialog_controls.h"
#include "scripts/qt/script_text_field.h"
#include "scripts/trigger_script_messages.h"
#include "platform/qt/qt_held_input_mark.h"

namespace tarvo {

namespace {

// In a QDialog a push button is an auto-default button unless told otherwise, so Enter pressed
// elsewhere in the window could click one. Turning that off means a script is sent or saved only
// by a deliberate click.
QPushButton* makeButton(const QString& text, int id, QWidget* parent) {
    auto* button = tagControl(new QPushButton(text, parent), id);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// An empty messages argument falls back to showMessageBox. The boxes get this window as parent, so
// they appear over the editor that caused them.
TriggerScriptEditor::TriggerScriptEditor(Link* link, QWidget* owner, MessageShower messages)
    : QDialog(owner), editing_(link, [this, show = messages ? std::move(messages) : MessageShower(showMessageBox)](
                                         const std::string& text) { show(text, script_text::kCaption, this); }) {
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // Its buttons start link requests and send lines: never inside another wait for the unit.
    platform::holdInputDuringWaits(*this);
    setWindowTitle(QStringLiteral("Trigger Interface Script Editor"));
    tagControl(this, trigger_editor_ids::kDialog);

    auto* layout = new QVBoxLayout(this);
    auto* triggers = new QGroupBox(QStringLiteral("Trigger"), this);
    auto* triggerRow = new QHBoxLayout(triggers);
    auto* group = new QButtonGroup(this);
    for (int t = 0; t < 8; ++t) {
        triggerButtons_[t] = tagControl(new QRadioButton(QStringLiteral("#%1").arg(t + 1), triggers),
                                        trigger_editor_ids::kTriggerButtons[t]);
        // The button id is the trigger index, so idClicked hands chooseTrigger 0 to 7 directly:
        // "#3" sends 2. The signal follows user clicks only, so the setChecked call in showCurrent
        // does not come back here.
        group->addButton(triggerButtons_[t], t);
        triggerRow->addWidget(triggerButtons_[t]);
    }
    connect(group, &QButtonGroup::idClicked, this, &TriggerScriptEditor::chooseTrigger);
    layout->addWidget(triggers);

    auto addScript = [&](const QString& title, int fieldId, int testId, ScriptSide side) {
        auto* box = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(box);
        auto* text = tagControl(new ScriptTextField(box), fieldId);
        row->addWidget(text, 1);
        auto* test = makeButton(QStringLiteral("Test"), testId, box);
        row->addWidget(test, 0, Qt::AlignTop);
        layout->addWidget(box, 1);
        connect(text, &ScriptTextField::edited, this, [this, side] {
            editing_.fieldEdited(side);
            updateButtons();
        });
        connect(text, &ScriptTextField::left, this, [this, side, text] {
            // fieldLeft can show the "too many lines" box, which may itself take the focus and
            // emit left again. The flag drops that nested call, so the text is read once and the
            // message appears once.
            if (reading_) return;
            reading_ = true;
            editing_.fieldLeft(side, text->scriptText());
            reading_ = false;
        });
        connect(test, &QPushButton::clicked, this, [this, side] { testClicked(side); });
        return text;
    };
    highField_ = addScript(QStringLiteral("HIGH Script"), trigger_editor_ids::kHighField, trigger_editor_ids::kHighTest,
                           ScriptSide::High);
    lowField_ = addScript(QStringLiteral("LOW Script"), trigger_editor_ids::kLowField, trigger_editor_ids::kLowTest,
                          ScriptSide::Low);

    auto* buttons = new QHBoxLayout;
    auto* load = makeButton(QStringLiteral("Load from Card"), trigger_editor_ids::kLoadFromCard, this);
    auto* save = makeButton(QStringLiteral("Save to Card"), trigger_editor_ids::kSaveToCard, this);
    apply_ = makeButton(QStringLiteral("Apply"), trigger_editor_ids::kApply, this);
    ok_ = makeButton(QStringLiteral("OK"), trigger_editor_ids::kOk, this);
    auto* cancel = makeButton(QStringLiteral("Cancel"), trigger_editor_ids::kCancel, this);
    buttons->addWidget(load);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(load, &QPushButton::clicked, this, &TriggerScriptEditor::loadClicked);
    connect(save, &QPushButton::clicked, this, &TriggerScriptEditor::saveClicked);
    connect(apply_, &QPushButton::clicked, this, &TriggerScriptEditor::applyClicked);
    connect(ok_, &QPushButton::clicked, this, &TriggerScriptEditor::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(TriggerScriptEditing::kFillDelayMs);
    connect(&fillTimer_, &QTimer::timeout, this, &TriggerScriptEditor::fill);

    // open() has to come before showCurrent: it selects trigger #1 and the loading state, from
    // which the first display takes its placeholders and disabled fields.
    editing_.open();
    showCurrent();
    updateButtons();
    resize(560, 420);
}

// Starting a running timer restarts it, so a burst of reports ends in one fill. Reports at 0, 200
// and 400 ms give a single fill at 900 ms.
void TriggerScriptEditor::triggersChanged() { fillTimer_.start(); }

ScriptTextField* TriggerScriptEditor::field(ScriptSide side) const {
    return side == ScriptSide::High ? highField_ : lowField_;
}

void TriggerScriptEditor::fill() {
    fillTimer_.stop();
    if (editing_.fill()) showCurrent();
}

// Disabling a field that has the focus moves the focus away, so left can fire from inside this
// method. fieldLeft discards that text, because fields are disabled only while a placeholder phase
// is on.
void TriggerScriptEditor::showCurrent() {
    triggerButtons_[static_cast<size_t>(editing_.currentTrigger())]->setChecked(true);
    for (ScriptSide side : {ScriptSide::High, ScriptSide::Low}) {
        ScriptTextField* text = field(side);
        text->setEnabled(editing_.fieldsEnabled());
        text->setScriptText(editing_.fieldText(side));
    }
}

void TriggerScriptEditor::updateButtons() {
    apply_->setEnabled(editing_.changesPending());
    ok_->setEnabled(editing_.changesPending());
}

// Edits not yet read back (the field still has the focus) count before a
// command uses the scripts.
void TriggerScriptEditor::readBackFields() {
    if (reading_) return;
    reading_ = true;
    for (ScriptSide side : {ScriptSide::High, ScriptSide::Low}) {
        // A field without unread edits is skipped, as its text has already been handed over.
        if (editing_.fieldUnread(side)) editing_.fieldLeft(side, field(side)->scriptText());
    }
    reading_ = false;
}

void TriggerScriptEditor::chooseTrigger(int trigger) {
    // The read-back must come before showTrigger, because fieldLeft writes into the current
    // trigger. In the other order, text typed for #1 would end up in the script of the newly
    // chosen trigger.
    readBackFields();
    editing_.showTrigger(trigger);
    showCurrent();
}

void TriggerScriptEditor::applyClicked() {
    readBackFields();
    editing_.apply();
    updateButtons();
}

void TriggerScriptEditor::okClicked() {
    readBackFields();
    // close() also schedules the window's deletion. After a refused line or a missing connection
    // the window stays open, with the buttons matching the new state.
    if (editing_.ok())
        close();
    else
        updateButtons();
}

void TriggerScriptEditor::loadClicked() {
    editing_.loadFromCard();
    // A load that went out has switched to the loading phase and dropped the pending changes, so
    // both the fields and the buttons need refreshing.
    showCurrent();
    updateButtons();
}

void TriggerScriptEditor::saveClicked() {
    // saveToCard sends the changed lines before the save command, so text still sitting in a field
    // has to be read back first.
    readBackFields();
    editing_.saveToCard();
    showCurrent();
    updateButtons();
}

// Tests the text as it stands in the field; it is not stored, and unread edits stay unread.
void TriggerScriptEditor::testClicked(ScriptSide side) { editing_.test(field(side)->scriptText()); }

// ---- the open editors ----------------------------------------------------------------

TriggerScriptEditor::~TriggerScriptEditor() { releaseScriptFields(*this); }

TriggerEditors::TriggerEditors(Link* link, MessageShower messages) : link_(link), messages_(std::move(messages)) {}

TriggerEditors::~TriggerEditors() {
    // Deletes at once instead of calling close(), which would only schedule the deletion. Editors
    // that are already gone read as null here, and deleting null does nothing.
    for (const QPointer<TriggerScriptEditor>& editor : editors_) delete editor.data();
}

TriggerScriptEditor* TriggerEditors::open(QWidget* owner) {
    // Pointers to deleted editors have turned null; dropping them keeps the list from growing with
    // every window opened.
    editors_.removeAll(nullptr);
    auto* editor = new TriggerScriptEditor(link_, owner, messages_);
    editors_.append(editor);
    editor->show();
    return editor;
}

void TriggerEditors::notifyAll() {
    for (TriggerScriptEditor* editor : openEditors()) editor->triggersChanged();
}

void TriggerEditors::closeAll() {
    // Closing defers the deletion to the event loop, so the plain pointers in this list outlast
    // the loop.
    for (TriggerScriptEditor* editor : openEditors()) editor->close();
}

QList<TriggerScriptEditor*> TriggerEditors::openEditors() const {
    QList<TriggerScriptEditor*> out;
    for (const QPointer<TriggerScriptEditor>& editor : editors_) {
        // A closed editor is hidden but exists until its deferred deletion runs, so a null check
        // alone would still count it as open.
        if (editor && !editor->isHidden()) out.append(editor.data());
    }
    return out;
}

} // namespace tarvo
