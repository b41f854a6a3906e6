// Reading and filling the spinners, list and boxes of the daypart editor.
#include "operations/schedule_editor.h"

#include "link/reports/daypart_list.h"
#include "operations/daypart_rules.h"
#include "panel/panel.h"
#include "panel/time_format.h"
#include "tables/control_ids.h"
#include "widgets/check_box.h"
#include "widgets/list_box.h"
#include "widgets/script_holder.h"
#include "widgets/spinner.h"

namespace tarvo {

namespace {

// One time of the editor: hour "1" to "12", the minute's and second's
// digits, "am" or "pm".
struct TimeSpinners {
    // These are control ids, not time values; readTime and showTime look the spinners up through
    // them.
    int hour, minuteTens, minuteUnits, secondTens, secondUnits, amPm;
};
// One table for each end of the daypart lets the same two functions handle both times.
constexpr TimeSpinners kStart{control_id::StartHour,       control_id::StartMinuteTens,  control_id::StartMinuteUnits,
                              control_id::StartSecondTens, control_id::StartSecondUnits, control_id::StartAmPm};
constexpr TimeSpinners kEnd{control_id::EndHour,       control_id::EndMinuteTens,  control_id::EndMinuteUnits,
                            control_id::EndSecondTens, control_id::EndSecondUnits, control_id::EndAmPm};

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

// Null when the panel has no such widget or when it is of another type, so callers test one
// pointer for both cases.
Spinner* spinner(Panel& panel, int id) { return dynamic_cast<Spinner*>(panel.widget(id)); }

// All six spinners are required: with one missing there is no time at all, rather than one with a
// zero in its place.
std::optional<TimeOfDay> readTime(Panel& panel, const TimeSpinners& ids) {
    Spinner* hour = spinner(panel, ids.hour);
    Spinner* minuteTens = spinner(panel, ids.minuteTens);
    Spinner* minuteUnits = spinner(panel, ids.minuteUnits);
    Spinner* secondTens = spinner(panel, ids.secondTens);
    Spinner* secondUnits = spinner(panel, ids.secondUnits);
    Spinner* amPm = spinner(panel, ids.amPm);
    if (!hour || !minuteTens || !minuteUnits || !secondTens || !secondUnits || !amPm) {
        return std::nullopt;
    }
    TimeOfDay t;
    // Word indexes start at 0 but the hour words at "1", hence the + 1. Index 2 with "pm" is 3 PM,
    // which gives hour 15.
    t.hour = to24Hour(hour->wordIndex() + 1, amPm->wordIndex());
    // Each digit has its own spinner: indexes 4 and 5 make minute 45.
    t.minute = 10 * minuteTens->wordIndex() + minuteUnits->wordIndex();
    t.second = 10 * secondTens->wordIndex() + secondUnits->wordIndex();
    return t;
}

void showTime(Panel& panel, const TimeSpinners& ids, int hour, int minute, int second) {
    // The reverse of readTime: hour 15 becomes 3 PM and is shown as word index 2, and minute 45 is
    // split into 4 and 5.
    const Hour12 h = to12Hour(hour);
    const auto set = [&panel](int id, int index) {
        // A missing spinner is skipped and the others are still set, unlike in readTime.
        if (Spinner* s = spinner(panel, id)) {
            s->setWordIndex(index);
            s->invalidate();
        }
    };
    set(ids.hour, h.hour - 1);
    set(ids.amPm, h.pm);
    set(ids.minuteTens, minute / 10);
    set(ids.minuteUnits, minute % 10);
    set(ids.secondTens, second / 10);
    set(ids.secondUnits, second % 10);
}

} // namespace

std::optional<EditedDaypart> readEditor(Panel& panel) {
    Spinner* day = spinner(panel, control_id::DaySpinner);
    auto* presets = dynamic_cast<ListBox*>(panel.widget(control_id::DaypartPresetList));
    // The text is tested before dayCodeOfWord gets it, because a string_view must not be built
    // from a null pointer.
    if (!day || !presets || !day->text()) {
        return std::nullopt;
    }
    const std::optional<TimeOfDay> start = readTime(panel, kStart);
    const std::optional<TimeOfDay> end = readTime(panel, kEnd);
    // The day is read by its word and not by its index, so the order of the words in the spinner
    // need not follow the day codes.
    const int code = dayCodeOfWord(day->text());
    if (!start || !end || code < 0) {
        return std::nullopt;
    }
    EditedDaypart d;
    d.day = code;
    d.startHour = start->hour;
    d.startMinute = start->minute;
    d.startSecond = start->second;
    d.endHour = end->hour;
    d.endMinute = end->minute;
    d.endSecond = end->second;
    // The preset list has "<Exit>" in row 0, so the row is the preset number. Row 0 is passed on
    // as it is, and storeDaypart answers it with a message.
    d.preset = presets->selectedIndex();
    return d;
}

void showInEditor(Panel& panel, const DaypartInfo& daypart) {
    if (Spinner* day = spinner(panel, control_id::DaySpinner)) {
        // The word set here is the one readEditor turns back into a code: 7 is shown as "M-F" and
        // read as 7 again.
        day->setText(spinnerDayWord(daypart.day));
        day->invalidate();
    }
    showTime(panel, kStart, daypart.startHour, daypart.startMinute, daypart.startSecond);
    showTime(panel, kEnd, daypart.endHour, daypart.endMinute, daypart.endSecond);
    if (auto* presets = dynamic_cast<ListBox*>(panel.widget(control_id::DaypartPresetList))) {
        presets->select(daypart.preset);
    }
    if (auto* box = dynamic_cast<CheckBox*>(panel.widget(control_id::PresetBox))) {
        // Bit 0 is the flag that storeDaypart later writes from this same box.
        if (daypart.flags & 1) {
            box->setTicked(1);
        }
    }
    if (auto* holder = dynamic_cast<ScriptHolder*>(panel.widget(control_id::ScriptHolder))) {
        // The holder gets the whole flag byte, not just bit 0. storeDaypart starts from the
        // holder's flags and changes only that bit, so the others survive a modification.
        holder->setScripts(daypart.startScripts, daypart.endScripts, static_cast<std::uint8_t>(daypart.flags));
    }
}

} // namespace tarvo
