#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "link/reports/daypart_list.h"
#include "link/result_codes.h"
#include "operations/preset_operations.h"
#include "operations/schedule_operations.h"
#include "operations/support/panel_box_fixture.h"
#include "panel/message_box_layout.h"
#include "support/panel_session.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"
#include "widgets/check_box.h"
#include "widgets/list_box.h"
#include "widgets/script_holder.h"
#include "widgets/spinner.h"

namespace tarvo::testing {

// The real panel with the preset and schedule operations bound, logged in
// at level 3 to a simulated unit whose schedule is known:
//   0  M-F  6:00 to 10:00  "Morning Drive" (11), flags 3, start script 1 "syspara 36 0"
//   1  M-F 10:00 to 15:00  "Rock" (9), flags 1
//   2  S-S  8:00 to 12:00  "Jazz" (6), flags 1
// Pauses between script lines are recorded, not waited for.
class SchedulePageFixture : public PanelBoxFixture {
protected:
    static constexpr int kJazz = 6;
    static constexpr int kRock = 9;
    static constexpr int kMorningDrive = 11;

    // Extra arguments of the simulated unit.
    virtual std::vector<std::string> unitArgs() const { return {}; }

    void SetUp() override {
        unit = std::make_unique<SimProcess>(unitArgs());
        ASSERT_TRUE(unit->started());
        bindPresetOperations(panel);
        ScheduleOperationOptions options;
        options.pause = [this](int ms) { pauses.push_back(ms); };
        bindScheduleOperations(panel, options);
        link.setMainThreadWaiter([this](const std::function<bool()>& done) {
            busyTitles.push_back(panel.box().busyShown() ? boxTitle() : std::string("<none>"));
            while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_EQ(openPanelSession(panel, unit->target(), "tarvo"), 0);
        panel.security().setSecurity(3, {false, false, false, false, false, false});
        panel.setSessionResult(0);
        ASSERT_TRUE(waitFor([this] { return daypartCount() == 3 && link.presetEntry(0, nullptr, nullptr) == kRock; }));
        busyTitles.clear();
    }

    void TearDown() override {
        link.logout();
        link.disconnect();
    }

    int daypartCount() const {
        DaypartInfo d;
        int n = 0;
        while (link.daypart(n, d) == result::Ok) ++n;
        return n;
    }

    // ---- pages and controls ----------------------------------------------------------
    void openSchedulePage() { panel.goToPage(page_id::Schedule, PageEntry::FromMenu); }
    ListBox* list(int id) const { return dynamic_cast<ListBox*>(panel.widget(id)); }
    Spinner* spinner(int id) const { return dynamic_cast<Spinner*>(panel.widget(id)); }
    CheckBox* presetBox() const { return dynamic_cast<CheckBox*>(panel.widget(control_id::PresetBox)); }
    ScriptHolder* holder() const { return dynamic_cast<ScriptHolder*>(panel.widget(control_id::ScriptHolder)); }
    static std::vector<std::string> rows(const ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.itemCount(); ++i) out.emplace_back(l.itemText(i));
        return out;
    }
    std::vector<std::string> scheduleRows() const {
        ListBox* l = list(control_id::DaypartList);
        return l ? rows(*l) : std::vector<std::string>{};
    }
    // Sets one time of the editor: 24-hour clock, by spinner indexes.
    void setTime(int hourId, int minuteTensId, int minuteUnitsId, int secondTensId, int secondUnitsId, int amPmId,
                 int hour, int minute, int second) {
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        spinner(hourId)->setWordIndex(hour12 - 1);
        spinner(amPmId)->setWordIndex(hour / 12);
        spinner(minuteTensId)->setWordIndex(minute / 10);
        spinner(minuteUnitsId)->setWordIndex(minute % 10);
        spinner(secondTensId)->setWordIndex(second / 10);
        spinner(secondUnitsId)->setWordIndex(second % 10);
    }
    void setStart(int hour, int minute = 0, int second = 0) {
        setTime(control_id::StartHour, control_id::StartMinuteTens, control_id::StartMinuteUnits,
                control_id::StartSecondTens, control_id::StartSecondUnits, control_id::StartAmPm, hour, minute, second);
    }
    void setEnd(int hour, int minute = 0, int second = 0) {
        setTime(control_id::EndHour, control_id::EndMinuteTens, control_id::EndMinuteUnits, control_id::EndSecondTens,
                control_id::EndSecondUnits, control_id::EndAmPm, hour, minute, second);
    }
    // "New" on the schedule page, then the editor filled with these.
    void editNew(const char* dayWord, int startHour, int endHour, int presetRow) {
        openSchedulePage();
        press(control_id::NewDaypartButton);
        ASSERT_EQ(panel.currentPageId(), page_id::ScheduleEditor);
        spinner(control_id::DaySpinner)->setText(dayWord);
        ASSERT_STREQ(spinner(control_id::DaySpinner)->text(), dayWord);
        setStart(startHour);
        setEnd(endHour);
        list(control_id::DaypartPresetList)->select(presetRow);
    }

    // ---- the unit's side ---------------------------------------------------------------
    std::vector<std::string> linesStartingWith(const std::string& start) const {
        std::vector<std::string> out;
        for (const std::string& l : unit->receivedLines())
            if (l.rfind(start, 0) == 0) out.push_back(l);
        return out;
    }
    // Waits until the unit has read a line starting with start.
    bool awaitLine(const std::string& start) {
        return waitFor([&] { return !linesStartingWith(start).empty(); });
    }
    std::string transcript() const {
        std::string all;
        for (const std::string& l : unit->receivedLines()) all += l + " | ";
        return all;
    }
    // The schedule commands the unit read ("partadd", "partremove", ...), not
    // the login's switching on of the schedule report.
    std::vector<std::string> scheduleLines() const {
        std::vector<std::string> out;
        for (const std::string& l : linesStartingWith("part"))
            if (l.rfind("partinfo", 0) != 0) out.push_back(l);
        return out;
    }

    // ---- answering the panel's boxes -------------------------------------------------------
    // The one box shown, with its text, answered by OK.
    void expectOneMessage(const std::string& text) {
        ASSERT_EQ(boxes.size(), 1u) << text;
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].kind, kMessageOk);
        EXPECT_EQ(boxes[0].title, "");
        expectBoxesAnswered();
    }

    std::unique_ptr<SimProcess> unit;
    std::vector<int> pauses;
    std::vector<std::string> busyTitles;
};

} // namespace tarvo::testing
