#pragma once
#include <optional>

namespace tarvo {

class Panel;
struct DaypartInfo;

// The controls of the "Modify schedule" page (674).
namespace schedule_ids {
inline constexpr int kSchedulePage = 606;
inline constexpr int kEditorPage = 674;
inline constexpr int kDaypartList = 708;
inline constexpr int kNewButton = 674;
inline constexpr int kModifyButton = 675;
inline constexpr int kRemoveButton = 676;
inline constexpr int kLoadButton = 673;
inline constexpr int kSaveButton = 672;
inline constexpr int kDaySpinner = 677;
inline constexpr int kPresetList = 686;
inline constexpr int kStoreButton = 687;
inline constexpr int kPresetBox = 727;
inline constexpr int kScriptHolder = 728;
} // namespace schedule_ids

// The daypart the editor shows: day code, times of day, and the row of the
// preset list (row n is preset n, row 0 "<Exit>").
struct EditedDaypart {
    int day = 0;
    int startHour = 0, startMinute = 0, startSecond = 0;
    int endHour = 0, endMinute = 0, endSecond = 0;
    int preset = 0;
};

// What the editor's spinners and preset list show; none when the editor
// page is not on screen or its day spinner shows no day word.
std::optional<EditedDaypart> readEditor(Panel& panel);

// Shows a daypart of the unit in the editor: day, start and end times,
// preset row, the "Preset" box ticked when flag bit 0 is set, and the
// scripts and flags in the script holder.
void showInEditor(Panel& panel, const DaypartInfo& daypart);

} // namespace tarvo
