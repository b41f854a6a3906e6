// Choosing and comparing presets on the "Preset" page, the preset lists,
// and the binding of every preset handler.
#include "operations/preset_operations.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "link/link.h"
#include "link/result_codes.h"
#include "operations/preset_messages.h"
#include "panel/message_box_layout.h"
#include "panel/page.h"
#include "panel/panel.h"
#include "platform/tick_clock.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"
#include "widgets/widget_state.h"

namespace tarvo {

namespace {

// These are switched as one group: off while the list is engaged, on again when the user leaves it
// by "<Exit>".
constexpr std::array<int, 5> kPresetButtons{control_id::ChooseButton, control_id::ModifyPresetsButton,
                                            control_id::SaveCurrentButton, control_id::SaveCurrentAsButton,
                                            control_id::CompareButton};

constexpr const char* kExitRow = "<Exit>";
constexpr const char* kChangingPreset = "Changing preset";
constexpr const char* kSamePresetAgain = "Do you want to select the same preset again? You will lose current changes.";
constexpr const char* kLosingChanges = "Losing changes to current preset.";
constexpr const char* kChangeFailed = "Preset command failed! Preset has not been changed.";
constexpr const char* kAlgorithmMissing = "Algorithm not on card! Preset has not been changed.";
constexpr const char* kCannotCompare = "Can't compare presets! Select different preset!";
constexpr const char* kPresetsTitle = "Presets";

// Gives the position on the page, as Page::setCurrent takes it, or -1 when no widget has the id.
int indexOf(const Page& page, int controlId) {
    for (int i = 0; i < page.count(); ++i) {
        if (page.widgetAt(i)->controlId() == controlId) {
            return i;
        }
    }
    return -1;
}

} // namespace

PresetOperations::PresetOperations(Panel& panel, PresetOperationOptions options)
    : panel_(panel), options_(std::move(options)) {}

// ---- helpers ------------------------------------------------------------------------

bool PresetOperations::sessionOpen() const { return panel_.sessionResult() == result::Ok && panel_.link(); }

// Entry 0 stands for the preset on air, and the return value is its number; the null arguments say
// that no name is wanted. 0 means none, or no link.
int PresetOperations::presetOnAir() const {
    Link* link = panel_.link();
    return link ? link->presetEntry(0, nullptr, nullptr) : 0;
}

// Null when the panel has no such widget at present, so callers test the result.
ListBox* PresetOperations::presetList() const { return dynamic_cast<ListBox*>(panel_.widget(control_id::PresetList)); }

void PresetOperations::setPresetButtonsEnabled(bool enabled) {
    for (int id : kPresetButtons) {
        if (Widget* button = panel_.widget(id)) {
            button->setEnabled(enabled);
        }
    }
}

// Zero or a negative time returns at once, so a rename wait of 0 turns the wait off.
void PresetOperations::pause(int ms) {
    if (ms <= 0) {
        return;
    }
    if (options_.pause) {
        options_.pause(ms);
    } else {
        platform::sleepMs(ms);
    }
}

int PresetOperations::message(const char* text, const char* title) {
    return panel_.messageBox(text, title, kMessageOk, 0);
}

int PresetOperations::question(const char* text, int kind) {
    // The safe answer (Cancel, No) has the focus.
    return panel_.messageBox(text, "", kind, 1);
}

// ---- lists --------------------------------------------------------------------------

void PresetOperations::fillPresetList(ListBox& list) {
    // This row takes index 0, which is what makes row n preset n; changePreset and comparePresets
    // rely on that.
    list.addItem(kExitRow);
    Link* link = panel_.link();
    if (!link) {
        return;
    }
    std::string name;
    // Presets are numbered from 1 without gaps as far as this loop goes: the first number that
    // answers 0 ends the list.
    for (int k = 1; link->presetEntry(k, &name, nullptr) != 0; ++k) {
        list.addItem(name.c_str());
    }
    const int onAir = presetOnAir();
    if (sessionOpen() && onAir > 0) {
        // The selection starts on "<Exit>" while the mark shows the preset on air, so releasing
        // the list without turning the wheel changes nothing.
        list.select(0);
        list.setMarked(onAir);
        // From here "Compare" has no earlier preset to go back to, since the remembered one equals
        // the one on air.
        panel_.setCurrentPreset(onAir);
    }
}

void PresetOperations::fillUserPresetList(ListBox& list) {
    list.addItem(kExitRow);
    Link* link = panel_.link();
    if (!link) {
        return;
    }
    const int onAir = presetOnAir();
    std::string name;
    for (int k = 1; link->presetEntry(k, &name, nullptr) != 0; ++k) {
        // Skipping entries breaks the match between row and number, so users of this list must
        // look a preset up by its name.
        if (k != onAir && link->isUserPreset(k)) {
            list.addItem(name.c_str());
        }
    }
}

// ---- choosing -----------------------------------------------------------------------

void PresetOperations::choosePresets() {
    // The widget that had the focus gives up its highlighted state before the list takes over.
    if (Widget* focused = panel_.focusedWidget()) {
        focused->setState(WidgetState::Normal);
    }
    Page* page = panel_.contentPage();
    ListBox* list = presetList();
    if (page && list) {
        page->setCurrent(indexOf(*page, control_id::PresetList));
        list->setEnabled(true);
        if (list->state() != WidgetState::Engaged) {
            list->activate(); // engages it: the wheel now moves its selection
        }
    }
    // They stay off until pickPreset sees the "<Exit>" row.
    setPresetButtonsEnabled(false);
    panel_.drawPanel();
}

// Called with 1 when the user releases the list, which then stays engaged for another pick, and
// with 0 from comparePresets, which leaves the list's state alone. False covers leaving, a missing
// or empty list and a failed or declined change.
bool PresetOperations::pickPreset(int keepEngaged) {
    ListBox* list = presetList();
    if (!list) {
        return false;
    }
    // Leaving undoes choosePresets: the list goes back to normal, the buttons come on, and the
    // focus returns to "Choose". The buttons must be enabled before the focus moves to one of
    // them.
    if (list->selectedIndex() == 0) {
        list->setState(WidgetState::Normal);
        setPresetButtonsEnabled(true);
        if (Page* page = panel_.contentPage()) {
            const int choose = indexOf(*page, control_id::ChooseButton);
            if (choose >= 0) {
                page->setCurrent(choose);
                page->widgetAt(choose)->takeFocus(FocusDirection::Forward);
                panel_.setFocusPage(page);
            }
        }
        panel_.drawPanel();
        return false;
    }
    if (list->itemCount() == 0) {
        return false;
    }
    const bool changed = changePreset(*list);
    // Done whether or not the change worked, so after a refusal the user can turn straight to
    // another row.
    if (keepEngaged == 1) {
        list->setState(WidgetState::Engaged);
        panel_.drawPanel();
    }
    return changed;
}

// Asks the link without force first; only when it wants a confirmation is the user questioned and
// the command repeated with force. Each path that fails or is declined puts the remembered preset
// back.
bool PresetOperations::changePreset(ListBox& list) {
    Link* link = panel_.link();
    if (!link) {
        return false;
    }
    const int row = list.selectedIndex();
    const int marked = list.marked();
    // The preset to come back to by "Compare", kept only when the preset on
    // air really changes.
    const int before = panel_.currentPreset();

    panel_.box().showBusy(kChangingPreset);
    // Stores the preset that is about to be replaced. With 3 on air and row 5 picked, 3 is
    // remembered here, so a later "Compare" leads back to 3.
    panel_.setCurrentPreset(presetOnAir());
    // The row goes out as the preset number, which holds only for lists filled by fillPresetList.
    int32_t r = link->selectPreset(row, false);
    panel_.box().hideBusy();

    // Picking the row that is already marked would reload the same preset, so the question names
    // that case; any other row gets the general warning.
    if (r == result::NeedsConfirmation) {
        const char* ask = row == marked ? kSamePresetAgain : kLosingChanges;
        if (question(ask, kMessageOkCancel) != kAnswerOk) {
            panel_.setCurrentPreset(before);
            return false;
        }
        panel_.box().showBusy(kChangingPreset);
        const char* rowText = list.itemText(row);
        // The status text is shown while the forced command runs and is removed again whatever its
        // result.
        panel_.setStatusText(std::string("Preset changed to: ") + (rowText ? rowText : ""));
        panel_.drawPanel();
        r = link->selectPreset(row, true);
        panel_.box().hideBusy();
        panel_.setStatusText(std::nullopt);
        if (r != result::Ok) {
            panel_.setCurrentPreset(before);
            message(kChangeFailed, preset_message::kErrorTitle);
            return false;
        }
    } else if (r != result::Ok) {
        panel_.setCurrentPreset(before);
        // A refused algorithm has its own text, as another try with the same preset would not help
        // until the card holds it.
        message(r == result::AlgorithmRefused ? kAlgorithmMissing : kChangeFailed, preset_message::kErrorTitle);
        return false;
    }

    // The mark moves only once the preset is really on air; the new preset has no changes yet, so
    // the modified state is cleared too.
    list.setMarked(row);
    list.invalidate();
    panel_.setPresetModified(false);
    panel_.setStatusText(std::nullopt);
    panel_.drawPanel();
    return true;
}

// Swaps the preset on air with the remembered one, so pressing "Compare" repeatedly goes back and
// forth. With 5 on air and 3 remembered, 3 goes on air and 5 is remembered for the next press.
void PresetOperations::comparePresets() {
    ListBox* list = presetList();
    const int before = panel_.currentPreset();
    const int onAir = presetOnAir();
    if (before == onAir) {
        message(kCannotCompare, kPresetsTitle);
    } else if (list) {
        // The preset number can be used as a row because "<Exit>" fills row 0.
        list->select(before);
    }
    // changePreset restores the value it finds on entry, which is now the preset on air. That is
    // why the older value has to be put back below when the pick fails.
    panel_.setCurrentPreset(onAir);
    if (!pickPreset(0)) {
        // Nothing went on air: "Compare" still leads back to the same preset.
        panel_.setCurrentPreset(before);
    }
}

// ---- binding ------------------------------------------------------------------------

void bindPresetOperations(Panel& panel, PresetOperationOptions options) {
    // The handlers share one object and each holds a reference to it, so it lives as long as any
    // of them does. It keeps the panel by reference, so the panel must outlive them.
    auto ops = std::make_shared<PresetOperations>(panel, std::move(options));
    ActionTable& actions = panel.actions();

    // Turns a fill method into an action handler; a call whose widget is not a list box does
    // nothing.
    const auto fillWith = [ops](void (PresetOperations::*fill)(ListBox&)) {
        return [ops, fill](const ActionCall& call) {
            if (auto* list = dynamic_cast<ListBox*>(call.widget)) {
                ((*ops).*fill)(*list);
            }
            return 0;
        };
    };
    actions.bind(control_id::PresetList, fillWith(&PresetOperations::fillPresetList));
    // The daypart editor's list gets the same rows, so there too the row number is the preset
    // number.
    actions.bind(control_id::DaypartPresetList, fillWith(&PresetOperations::fillPresetList));
    actions.bind(control_id::UserPresetList, fillWith(&PresetOperations::fillUserPresetList));
    actions.bindPick(control_id::PresetList, [ops](const ActionCall&) {
        ops->pickPreset(1);
        return 0;
    });

    // Wraps a method without arguments as a button handler; the method pointer is captured by
    // value.
    const auto button = [ops](void (PresetOperations::*run)()) {
        return [ops, run](const ActionCall&) {
            ((*ops).*run)();
            return 0;
        };
    };
    actions.bind(control_id::ChooseButton, button(&PresetOperations::choosePresets));
    actions.bind(control_id::SaveCurrentButton, button(&PresetOperations::savePreset));
    actions.bind(control_id::SaveCurrentAsButton, button(&PresetOperations::savePresetAs));
    actions.bind(control_id::CompareButton, button(&PresetOperations::comparePresets));
    // One handler serves both buttons; the control id in the call decides between renaming and
    // deleting.
    const auto renameOrDelete = [ops](const ActionCall& call) {
        ops->renameOrDeletePreset(call.controlId);
        return 0;
    };
    actions.bind(control_id::RenameButton, renameOrDelete);
    actions.bind(control_id::DeleteButton, renameOrDelete);
}

} // namespace tarvo
