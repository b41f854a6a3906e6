#pragma once

namespace tarvo {

// What the schedule page keeps between its own rebuilds: the daypart row
// chosen last, whether the daypart being edited is an existing one (Modify)
// or a new one (Add), and whether its Add and Modify buttons stay locked
// after the unit refused a schedule.
class SchedulePageState {
public:
    int daypartRow() const { return daypartRow_; }
    void setDaypartRow(int row) { daypartRow_ = row; }

    bool modifyingDaypart() const { return modifyingDaypart_; }
    void setModifyingDaypart(bool modifying) { modifyingDaypart_ = modifying; }

    bool buttonsLocked() const { return buttonsLocked_; }
    void setButtonsLocked(bool locked) { buttonsLocked_ = locked; }

private:
    int daypartRow_ = 0;
    bool modifyingDaypart_ = false;
    bool buttonsLocked_ = false;
};

} // namespace tarvo
