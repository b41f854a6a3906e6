// Saving the running preset, saving it under a new name, and renaming and
// deleting user presets.
#include <string>

#include "link/link.h"
#include "link/result_codes.h"
#include "operations/preset_messages.h"
#include "operations/preset_operations.h"
#include "panel/message_box_layout.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"

namespace tarvo {

namespace {

constexpr const char* kSavingPreset = "Saving preset";
constexpr const char* kRenamingPreset = "Renaming preset";
constexpr const char* kDeletingPreset = "Deleting preset";
constexpr const char* kNoConnection = "Can not save. No connection.";
constexpr const char* kFactoryProtected = "Can not save factory. Use Save As.";
constexpr const char* kSaveFailed = "Save command failed! Preset has not been saved.";
constexpr const char* kEmptyName = "Preset name can not be empty!";
constexpr const char* kSaveAsFailed = "Save As command failed! Preset has not been saved.";
constexpr const char* kPleaseChoosePreset = "Please choose the preset!";
constexpr const char* kUserAndNotCurrent = "Preset must be user and not current.";
constexpr const char* kRenameFailed = "Rename command failed! Preset has not been renamed.";
constexpr const char* kDeleteFailed = "Delete command failed! Preset has not been deleted.";

// Trailing blanks and line ends are no part of a name.
std::string trimmedName(std::string name) {
    // Works from the end only, so "Jazz \r\n" becomes "Jazz" while leading blanks stay. A name of
    // nothing but blanks comes out empty, and the empty check keeps back() from being called on
    // it.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\n' || name.back() == '\r')) {
        name.pop_back();
    }
    return name;
}

} // namespace

// The sessionOpen check also covers the link pointer, which is used below without a test of its
// own.
void PresetOperations::savePreset() {
    if (!sessionOpen()) {
        message(kNoConnection);
        return;
    }
    // The busy notice spans just the command; it is taken down before a result is reported, so no
    // message box opens while it is up.
    panel_.box().showBusy(kSavingPreset);
    const int32_t r = panel_.link()->savePreset();
    panel_.box().hideBusy();
    if (r == result::Ok) {
        // The preset on air now matches its stored form, so the modified mark goes.
        panel_.setPresetModified(false);
    } else if (r == result::ErrorReply) {
        // An error reply is taken to mean that the running preset is a factory one, hence the hint
        // to use Save As; other failures get the general text.
        message(kFactoryProtected);
    } else {
        message(kSaveFailed, preset_message::kErrorTitle);
    }
}

void PresetOperations::savePresetAs() {
    std::string name;
    if (sessionOpen()) {
        // Entry 0 is the preset on air, so its name is offered as the starting text. Without a
        // session the box opens with an empty name.
        panel_.link()->presetEntry(0, &name, nullptr);
    }
    if (panel_.messageBox(name, "Save Preset As", kMessageNameEntry, 0) != kAnswerOk) {
        return;
    }
    // Trimming comes before the empty test, so a name made only of blanks is refused as empty.
    name = trimmedName(std::move(name));
    if (name.empty()) {
        message(kEmptyName);
        return;
    }
    // The link is fetched after the name box has closed, not before, so the pointer used is the
    // one the panel holds at that moment.
    Link* link = panel_.link();
    if (!link) {
        message(kSaveAsFailed, preset_message::kErrorTitle);
        return;
    }
    panel_.box().showBusy(kSavingPreset);
    // The link itself refuses the name of a factory preset (-7), as the unit would.
    const int32_t r = link->savePresetAs(name);
    panel_.box().hideBusy();
    if (r == result::Ok) {
        // An error reply means something else here than in savePreset: the name is taken.
        panel_.setPresetModified(false);
    } else if (r == result::ErrorReply) {
        message(("Preset name " + name + " is already in use. Choose different name.").c_str());
    } else {
        message(kSaveAsFailed, preset_message::kErrorTitle);
    }
}

void PresetOperations::renameOrDeletePreset(int controlId) {
    // Row 0 is "<Exit>" and a negative index is no row at all, so both ask the user to choose
    // first.
    auto* list = dynamic_cast<ListBox*>(panel_.widget(control_id::UserPresetList));
    if (!list || list->selectedIndex() <= 0 || !list->selectedText()) {
        message(kPleaseChoosePreset);
        return;
    }
    Link* link = panel_.link();
    if (!link) {
        return;
    }
    // A copy: the list may be refilled while a box is open.
    const std::string name = list->selectedText();
    // The row cannot serve as the preset number, because fillUserPresetList leaves out factory
    // presets and the one on air. If presets 1 and 2 are factory ones and 3 is a user preset not
    // on air, row 1 stands for preset 3.
    const int number = link->findPreset(name);
    if (controlId == control_id::RenameButton) {
        renamePreset(number, name.c_str());
    } else if (controlId == control_id::DeleteButton) {
        deletePreset(number, name.c_str());
    }
}

// Tries the rename without overwriting first, and repeats it with overwriting only after the user
// has agreed to replace an existing preset.
void PresetOperations::renamePreset(int number, const char* oldName) {
    std::string newName = oldName;
    if (panel_.messageBox(newName, "Rename preset", kMessageNameEntry, 0) != kAnswerOk) {
        return;
    }
    Link* link = panel_.link();
    panel_.box().showBusy(kRenamingPreset);
    int32_t r = link->renamePreset(number, newName, false);
    if (r == result::Ok) {
        // The notice stays up through the wait, so hideBusy must come after the pause.
        pause(options_.renameSettleMs);
        panel_.box().hideBusy();
        return;
    }
    // Every outcome below may open a box, so the notice goes first.
    panel_.box().hideBusy();
    if (r == result::NeedsConfirmation) {
        const std::string ask = "Preset " + newName + " exists. Write over?";
        if (question(ask.c_str(), kMessageOkCancel) != kAnswerOk) {
            return;
        }
        panel_.box().showBusy(kRenamingPreset);
        // The third argument is now true: the user has accepted that the preset with this name is
        // written over.
        r = link->renamePreset(number, newName, true);
        if (r == result::Ok) {
            pause(options_.renameSettleMs);
        }
        panel_.box().hideBusy();
        if (r != result::Ok) {
            message(kRenameFailed, preset_message::kErrorTitle);
        }
    } else if (r == result::ErrorReply) {
        message(kUserAndNotCurrent);
    } else {
        message(kRenameFailed, preset_message::kErrorTitle);
    }
}

void PresetOperations::deletePreset(int number, const char* name) {
    const std::string ask = std::string("Confirm destruction of preset ") + name + " ?";
    // Any answer but Yes leaves the preset alone, and question puts the focus on the second
    // button, No.
    if (question(ask.c_str(), kMessageYesNo) != kAnswerYes) {
        return;
    }
    panel_.box().showBusy(kDeletingPreset);
    const int32_t r = panel_.link()->deletePreset(number);
    panel_.box().hideBusy();
    // Success is silent; an error reply is reported as a preset that is on air or not a user
    // preset.
    if (r == result::ErrorReply) {
        message(kUserAndNotCurrent);
    } else if (r != result::Ok) {
        message(kDeleteFailed, preset_message::kErrorTitle);
    }
}

} // namespace tarvo
