#pragma once
#include <functional>
#include <optional>
#include <string>

namespace tarvo {

class ListBox;
class Panel;

struct ScheduleOperationOptions {
    // Waits that many milliseconds on the main thread while pending window
    // messages run; empty: a plain sleep. The unit takes the scripts of a
    // new daypart one line at a time with this pause between them.
    std::function<void(int ms)> pause;
};

// The handlers of the "Schedule" page (606) and of its "Modify schedule"
// sub-page (674): the daypart list, "New", "Modify" and "Remove", storing
// the edited daypart with its scripts, and loading and saving the schedule
// on the unit's memory card. Everything runs on the main thread.
class ScheduleOperations {
public:
    static constexpr int kScriptPauseMs = 100;

    explicit ScheduleOperations(Panel& panel, ScheduleOperationOptions options = {});

    // The list row of daypart i of the link's schedule; none when the link
    // has no daypart i.
    std::optional<std::string> formatDaypart(int i) const;

    // Fill callback of list 708: one row per daypart, in the link's order.
    void fillDaypartList(ListBox& list);
    // 674 "New", 675 "Modify" (both open the editor 674), 676 "Remove".
    void editDayparts(int controlId);
    // 687 "Add/Modify": checks the edited daypart and sends it with its scripts.
    void storeDaypart();
    // 673 "Load from Card", 672 "Save to Card".
    void loadOrSaveSchedule(int controlId);

private:
    void openEditor(int controlId);
    void removeSelectedDaypart();
    void refillDaypartList();
    void pause(int ms);
    void message(const char* text);

    Panel& panel_;
    ScheduleOperationOptions options_;
};

// Binds the schedule handlers in the panel's action table: the fill callback
// of list 708 and the buttons 672, 673, 674, 675, 676 and 687. List 686 is
// filled by the preset operations, 688 and 612 are the panel's navigation.
// Call before the pages that use them are built.
void bindScheduleOperations(Panel& panel, ScheduleOperationOptions options = {});

} // namespace tarvo
