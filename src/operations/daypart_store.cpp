// "Add/Modify" of the daypart editor: the checks before anything is sent,
// then removal of the old daypart (when modifying), the addition, and the
// scripts slot by slot.
#include <optional>
#include <string>
#include <vector>

#include "link/reports/daypart_list.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "operations/daypart_rules.h"
#include "operations/schedule_editor.h"
#include "operations/schedule_operations.h"
#include "panel/panel.h"
#include "tables/control_ids.h"
#include "widgets/check_box.h"
#include "widgets/script_holder.h"

namespace tarvo {

namespace {

constexpr const char* kChoosePresetFromList = "Choose preset from list!";
constexpr const char* kEndAfterStart = "Make sure end time is greater than start time!";
constexpr const char* kModifyFailed = "Command failed (Modify daypart)!";
constexpr const char* kAddFailed = "Command failed (Add daypart)!";
constexpr const char* kScriptFailed = "Command failed (Set scripts to daypart)!";
// Slots are counted from 1, so end script 1 is slot 21.
constexpr int kEndScriptSlot0 = ScriptHolder::ScriptCount; // end script k is slot 20 + k

// A script slot's text, or none for an empty slot.
using Slot = std::optional<std::string>;

// Only a null pointer counts as an empty slot; a pointer to an empty text gives a Slot that holds
// a string of length 0.
Slot slotText(const char* script) { return script ? Slot(script) : std::nullopt; }

} // namespace

// Runs every check before the first command that changes the schedule, so a refused edit leaves
// both the schedule and the editor page as they were.
void ScheduleOperations::storeDaypart() {
    Link* link = panel_.link();
    auto* holder = dynamic_cast<ScriptHolder*>(panel_.widget(control_id::ScriptHolder));
    const std::optional<EditedDaypart> edited = readEditor(panel_);
    if (!link || !holder || !edited) {
        return;
    }
    const EditedDaypart& d = *edited;
    const bool modifying = panel_.schedulePage().modifyingDaypart();
    const int row = panel_.schedulePage().daypartRow();

    if (d.preset <= 0) {
        message(kChoosePresetFromList);
        return;
    }
    const DaypartSpan span{d.day, secondOfDay(d.startHour, d.startMinute, d.startSecond),
                           secondOfDay(d.endHour, d.endMinute, d.endSecond)};
    // Equal times are refused too, and a daypart cannot run past midnight: 22:00:00 to 02:00:00
    // gives 79200 and 7200 and stops here.
    if (span.end <= span.start) {
        message(kEndAfterStart);
        return;
    }
    DaypartInfo other;
    // The list has no separate count here: the first index that does not answer Ok ends the loop.
    for (int i = 0; link->daypart(i, other) == result::Ok; ++i) {
        // Without this skip, moving the end by a few minutes would be reported as an overlap with
        // the very daypart being replaced.
        if (modifying && i == row) {
            continue; // the old version of the daypart being modified
        }
        if (daypartsOverlap(span, spanOf(other))) {
            const std::string text =
                "New daypart overlaps current: On " + formatDaypart(i).value_or(std::string()) + " !";
            message(text.c_str());
            return;
        }
    }

    // Rows count from 0 but removeDaypart counts from 1, so row 0 is sent as 1. When adding, the
    // short circuit keeps anything from being removed.
    if (modifying && link->removeDaypart(row + 1) != result::Ok) {
        message(kModifyFailed);
        return;
    }

    const auto box = dynamic_cast<CheckBox*>(panel_.widget(control_id::PresetBox));
    std::uint8_t flags = holder->partFlags();
    // Bit 0 follows the tick box and the other bits stay as the holder has them: 6 becomes 7 when
    // ticked, 7 becomes 6 when not. A missing box counts as not ticked.
    if (box && box->ticked()) {
        flags = static_cast<std::uint8_t>(flags | 1u);
    } else {
        flags = static_cast<std::uint8_t>(flags & ~1u);
    }
    holder->setPartFlags(flags);

    if (link->addDaypart(d.day, d.startHour, d.startMinute, d.startSecond, d.endHour, d.endMinute, d.endSecond,
                         d.preset, flags) != result::Ok) {
        message(kAddFailed);
        return;
    }

    // The holder goes with the editor page; the scripts are sent from a copy.
    std::vector<std::pair<int, Slot>> slots;
    // Script k sits at index k - 1 in the holder.
    for (int k = 1; k <= holder->startCount(); ++k) {
        slots.emplace_back(k, slotText(holder->startScript(k - 1)));
    }
    for (int k = 1; k <= holder->endCount(); ++k) {
        slots.emplace_back(kEndScriptSlot0 + k, slotText(holder->endScript(k - 1)));
    }

    pause(kScriptPauseMs);
    // The holder must not be used from here on.
    panel_.closeScriptEditor();

    // Empty slots are sent as well, as nullopt. The view points into slots, which outlives the
    // call.
    for (const auto& [slot, script] : slots) {
        const std::optional<std::string_view> text = script ? std::optional<std::string_view>(*script) : std::nullopt;
        const int32_t r = link->setDaypartScript(d.day, d.startHour, d.startMinute, d.startSecond, d.endHour,
                                                 d.endMinute, d.endSecond, slot, text);
        pause(kScriptPauseMs);
        // A failure does not end the loop: the remaining slots are still sent, with one message
        // for each that fails.
        if (r != result::Ok) {
            message(kScriptFailed);
        }
    }

    panel_.returnToParent();
    refillDaypartList();
    for (int id : {control_id::NewDaypartButton, control_id::ModifyDaypartButton}) {
        if (Widget* button = panel_.widget(id)) {
            button->setEnabled(false);
        }
    }
    panel_.schedulePage().setButtonsLocked(true);
    panel_.drawPanel();
}

} // namespace tarvo
