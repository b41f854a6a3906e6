#pragma once
#include <functional>

namespace tarvo {

class ListBox;
class Panel;

// How the preset operations wait after a rename.
struct PresetOperationOptions {
    // After a rename the unit needs a while before its new list is worth
    // showing; the busy notice stays up that long.
    int renameSettleMs = 4000;
    // Waits that many milliseconds on the main thread; empty: a plain sleep.
    // The application passes a wait that keeps its windows painted.
    std::function<void(int ms)> pause;
};

// The handlers of the "Preset" page (605) and of its "Rename and Delete
// presets" sub-page (695): choosing, comparing, saving, saving under a new
// name, renaming and deleting presets, with their questions, busy notices
// and messages on the panel. Everything runs on the main thread.
class PresetOperations {
public:
    explicit PresetOperations(Panel& panel, PresetOperationOptions options = {});

    // Fill callbacks: lists 705 and 686 hold "<Exit>" and then every preset
    // (row n is preset n); list 710 "<Exit>" and the user presets that are
    // not on air.
    void fillPresetList(ListBox& list);
    void fillUserPresetList(ListBox& list);

    // "Choose": engages list 705 and disables the five preset buttons.
    void choosePresets();
    // The engaged list 705 was released: row 0 leaves choosing, any other
    // row goes on air. Returns whether the preset on air changed.
    bool pickPreset(int keepEngaged);
    // Puts the selected row's preset on air, asking first when the unit
    // warns that changes would be lost. Returns whether it went on air.
    bool changePreset(ListBox& list);
    // "Compare": back to the preset that was on air before the last change.
    void comparePresets();

    // "Save Current", "Save Current As", "Rename" (670) and "Delete" (671).
    void savePreset();
    void savePresetAs();
    void renameOrDeletePreset(int controlId);

private:
    int presetOnAir() const;
    bool sessionOpen() const;
    ListBox* presetList() const;
    void setPresetButtonsEnabled(bool enabled);
    void renamePreset(int number, const char* oldName);
    void deletePreset(int number, const char* name);
    void pause(int ms);
    int message(const char* text, const char* title = "");
    int question(const char* text, int kind);

    Panel& panel_;
    PresetOperationOptions options_;
};

// Binds the preset handlers in the panel's action table: the fill callbacks
// of lists 705, 686 and 710, the pick handler of 705 and the buttons 696,
// 659, 660, 692, 670 and 671. Call before the pages that use them are built.
void bindPresetOperations(Panel& panel, PresetOperationOptions options = {});

} // namespace tarvo
