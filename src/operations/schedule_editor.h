#pragma once
#include <optional>

namespace tarvo {

class Panel;
struct DaypartInfo;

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
