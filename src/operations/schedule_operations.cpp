// The "Schedule" page: the daypart list, opening the editor, removing a
// daypart, the memory card, and the binding of every schedule handler.
#include "operations/schedule_operations.h"

#include <memory>
#include <string>
#include <utility>

#include "link/reports/daypart_list.h"
#include "link/link.h"
#include "link/result_codes.h"
#include "operations/daypart_rules.h"
#include "operations/schedule_editor.h"
#include "panel/message_box_layout.h"
#include "panel/panel.h"
#include "platform/tick_clock.h"
#include "tables/control_ids.h"
#include "widgets/list_box.h"

namespace tarvo {

namespace {

constexpr const char* kLoadingSchedule = "Loading schedule";
constexpr const char* kSavingSchedule = "Saving schedule";
constexpr const char* kCommandFailed = "Command failed!";
constexpr const char* kDaypartsLoaded = "Dayparts loaded!";
constexpr const char* kDaypartsSaved = "Dayparts saved!";

// A dynamic_cast of a null pointer gives null, so a widget that is not there and a widget of
// another type look the same to the callers, which test the result before using it.
ListBox* daypartList(Panel& panel) { return dynamic_cast<ListBox*>(panel.widget(control_id::DaypartList)); }

} // namespace

ScheduleOperations::ScheduleOperations(Panel& panel, ScheduleOperationOptions options)
    : panel_(panel), options_(std::move(options)) {}

// The fallback blocks the calling thread for the whole wait, so no window message is handled by it
// meanwhile; a caller that needs the window to stay responsive must supply options_.pause.
void ScheduleOperations::pause(int ms) {
    if (options_.pause) {
        options_.pause(ms);
    } else {
        platform::sleepMs(ms);
    }
}

void ScheduleOperations::message(const char* text) { panel_.messageBox(text, "", kMessageOk, 0); }

// ---- the list -----------------------------------------------------------------------

std::optional<std::string> ScheduleOperations::formatDaypart(int i) const {
    // A missing link and a refused index both give no row, and fillDaypartList takes that as the
    // end of the list.
    Link* link = panel_.link();
    DaypartInfo daypart;
    if (!link || link->daypart(i, daypart) != result::Ok) {
        return std::nullopt;
    }
    // Preset 0 is a name the preset list does not hold; entry 0 would be
    // the preset on air.
    std::string presetName;
    if (daypart.preset > 0) {
        link->presetEntry(daypart.preset, &presetName, nullptr);
    }
    // The qualifier is needed: inside the class the plain name finds the member taking an index,
    // which hides the function of the namespace.
    return tarvo::formatDaypart(daypart, presetName);
}

// No count is asked for: the first index without a row ends the loop. With three dayparts, i = 0,
// 1 and 2 add rows and i = 3 stops, so list row n stands for daypart n. Rows are appended, so a
// list that already has some must be cleared first.
void ScheduleOperations::fillDaypartList(ListBox& list) {
    for (int i = 0;; ++i) {
        const std::optional<std::string> row = formatDaypart(i);
        if (!row) {
            break;
        }
        list.addItem(row->c_str());
    }
}

void ScheduleOperations::refillDaypartList() {
    if (ListBox* list = daypartList(panel_)) {
        list->clear();
        fillDaypartList(*list);
        list->invalidate();
    }
}

// ---- New, Modify, Remove ------------------------------------------------------------

void ScheduleOperations::editDayparts(int controlId) {
    // The row is stored before either branch runs, because openEditor and removeSelectedDaypart
    // take it from the schedule page's state and not from the list.
    if (ListBox* list = daypartList(panel_)) {
        panel_.schedulePage().setDaypartRow(list->selectedIndex());
    }
    if (controlId == control_id::NewDaypartButton || controlId == control_id::ModifyDaypartButton) {
        openEditor(controlId);
    } else if (controlId == control_id::RemoveDaypartButton) {
        removeSelectedDaypart();
    }
}

void ScheduleOperations::openEditor(int controlId) {
    const bool modify = controlId == control_id::ModifyDaypartButton;
    panel_.schedulePage().setModifyingDaypart(modify);
    panel_.goToSubPage(page_id::ScheduleEditor);
    // A new daypart skips this block. A modification without a link, or with a row the link does
    // not return, skips showInEditor but still opens the editor.
    if (modify) {
        Link* link = panel_.link();
        DaypartInfo daypart;
        if (link && link->daypart(panel_.schedulePage().daypartRow(), daypart, true) == result::Ok) {
            showInEditor(panel_, daypart);
        }
    }
    // One button serves both modes, so its caption is set on each opening; otherwise it could keep
    // the word of the other mode.
    if (Widget* store = panel_.widget(control_id::StoreDaypartButton)) {
        store->setText(modify ? "Modify" : "Add");
        store->invalidate();
    }
    panel_.drawPanel();
}

void ScheduleOperations::removeSelectedDaypart() {
    // This pointer serves for the question's text and no further. After the message box the list
    // is looked up again, since the widget found here may be gone with its page.
    ListBox* list = daypartList(panel_);
    const char* rowText = list ? list->selectedText() : nullptr;
    const std::string ask = std::string("Delete daypart ") + (rowText ? rowText : "") + " ?";
    if (panel_.messageBox(ask.c_str(), "", kMessageYesNo, 0) != kAnswerYes) {
        return;
    }
    Link* link = panel_.link();
    if (!link) {
        return;
    }
    // Rows count from 0 while the command is sent row + 1: row 2 goes out as 3, and removeItem
    // below still takes 2.
    const int row = panel_.schedulePage().daypartRow();
    // The row goes only when the command went out: a unit that was not
    // reached still has the daypart.
    if (link->removeDaypart(row + 1) == result::Ok) {
        // The box's page has been replaced by the schedule page again.
        if (ListBox* shown = daypartList(panel_)) {
            shown->removeItem(row);
        }
    }
    panel_.drawPanel();
}

// ---- the memory card ----------------------------------------------------------------

void ScheduleOperations::loadOrSaveSchedule(int controlId) {
    Link* link = panel_.link();
    // Other ids leave before the busy notice appears, so below this point a false `load` can mean
    // nothing but a save.
    if (!link || (controlId != control_id::LoadScheduleButton && controlId != control_id::SaveScheduleButton)) {
        return;
    }
    const bool load = controlId == control_id::LoadScheduleButton;
    panel_.box().showBusy(load ? kLoadingSchedule : kSavingSchedule);
    const int32_t r = load ? link->loadDayparts() : link->saveDayparts();
    // The result is kept in r so that the notice comes down on success and failure alike, before a
    // message box opens.
    panel_.box().hideBusy();
    // Only the unit's "Work: Done!" (or the echo after a load) means the
    // card was used; a time-out or a lost link is no success either.
    if (r != result::Ok) {
        message(kCommandFailed);
        return;
    }
    if (load) {
        // The rows are rebuilt from the link after a load, ahead of the message; a save leaves the
        // list as it is.
        refillDaypartList();
        message(kDaypartsLoaded);
    } else {
        message(kDaypartsSaved);
    }
}

// ---- binding ------------------------------------------------------------------------

void bindScheduleOperations(Panel& panel, ScheduleOperationOptions options) {
    // Each handler below holds a copy of this pointer, so the object lives as long as any of them.
    // It refers to the panel without owning it, so the panel must outlive the handlers.
    auto ops = std::make_shared<ScheduleOperations>(panel, std::move(options));
    ActionTable& actions = panel.actions();
    // The list comes from the call, not from daypartList: the page builder runs this handler
    // before the list is added to a page, when the panel has not registered it yet.
    actions.bind(control_id::DaypartList, [ops](const ActionCall& call) {
        if (auto* list = dynamic_cast<ListBox*>(call.widget)) {
            ops->fillDaypartList(*list);
        }
        return 0;
    });
    // The three buttons share one handler, and the control id in the call tells editDayparts which
    // was pressed.
    const auto edit = [ops](const ActionCall& call) {
        ops->editDayparts(call.controlId);
        return 0;
    };
    actions.bind(control_id::NewDaypartButton, edit);
    actions.bind(control_id::ModifyDaypartButton, edit);
    actions.bind(control_id::RemoveDaypartButton, edit);
    actions.bind(control_id::StoreDaypartButton, [ops](const ActionCall&) {
        ops->storeDaypart();
        return 0;
    });
    const auto card = [ops](const ActionCall& call) {
        ops->loadOrSaveSchedule(call.controlId);
        return 0;
    };
    actions.bind(control_id::LoadScheduleButton, card);
    actions.bind(control_id::SaveScheduleButton, card);
}

} // namespace tarvo
