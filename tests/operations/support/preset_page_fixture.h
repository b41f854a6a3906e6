#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "operations/preset_operations.h"
#include "operations/support/panel_box_fixture.h"
#include "panel/message_box_layout.h"
#include "support/panel_session.h"
#include "support/sim_process.h"
#include "tables/control_ids.h"
#include "widgets/edit_field.h"
#include "widgets/list_box.h"

namespace tarvo::testing {

// What the panel showed while the main thread waited for one link request.
struct RequestSeen {
    bool busyShown = false;
    std::string busyTitle;
    std::optional<std::string> statusText;
};

// The real panel with the preset operations bound and a session with the
// simulated unit (level 3), its preset list known. The rename's settle
// time is recorded instead of waited for.
class PresetPageFixture : public PanelBoxFixture {
protected:
    // The simulator's presets: 1 to 10 factory ("Rock" 9 on air), then the
    // user presets 11 "Morning Drive", 12 "Late Night" and 13 "Legacy 3band"
    // (an algorithm the card does not hold).
    static constexpr int kRock = 9;
    static constexpr int kJazz = 6;
    static constexpr int kMorningDrive = 11;
    static constexpr int kLateNight = 12;
    static constexpr int kLegacy = 13;

    void SetUp() override {
        ASSERT_TRUE(unit.started());
        PresetOperationOptions options;
        options.pause = [this](int ms) {
            pauses.push_back(ms);
            busyDuringPause.push_back(panel.box().busyShown() ? boxTitle() : std::string("<none>"));
        };
        bindPresetOperations(panel, options);
        link.setMainThreadWaiter([this](const std::function<bool()>& done) {
            requests.push_back(
                RequestSeen{panel.box().busyShown(), panel.box().busyShown() ? boxTitle() : "", panel.statusText()});
            while (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_EQ(openPanelSession(panel, unit.target(), "tarvo"), 0);
        panel.security().setSecurity(3, {false, false, false, false, false, false});
        panel.setSessionResult(0);
        ASSERT_TRUE(waitFor([this] { return link.presetEntry(0, nullptr, nullptr) == kRock; }));
        requests.clear();
    }

    void TearDown() override {
        link.logout();
        link.disconnect();
    }

    // ---- pages ------------------------------------------------------------------
    void openPresetPage() { panel.goToPage(page_id::Preset, PageEntry::FromMenu); }
    void openRenamePage() {
        openPresetPage();
        panel.goToSubPage(page_id::RenameDeletePresets);
    }
    ListBox* list(int id) const { return dynamic_cast<ListBox*>(panel.widget(id)); }
    static std::vector<std::string> rows(const ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.itemCount(); ++i) out.emplace_back(l.itemText(i));
        return out;
    }
    int onAir() const { return link.presetEntry(0, nullptr, nullptr); }
    // Puts a preset on air directly through the link (the unit asks only
    // when the running preset has changes).
    int32_t putOnAir(int number) {
        int32_t r = link.selectPreset(number, false);
        if (r == result::NeedsConfirmation) r = link.selectPreset(number, true);
        return r;
    }
    // A processing parameter changed on the panel: the running preset is
    // modified. Its requests are not counted in requests.
    void changeAParameter() {
        const int position = panel.getValue(control_id::LimiterMixSuperLow);
        panel.setValue(control_id::LimiterMixSuperLow, position == 60 ? 61 : 60);
        ASSERT_TRUE(panel.presetModified());
        requests.clear();
    }

    // ---- the unit's side -----------------------------------------------------------
    int linesReceived(const std::string& line) const { return PanelBoxFixture::linesReceived(unit, line); }
    int linesStartingWith(const std::string& start) const {
        const auto lines = unit.receivedLines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }

    // The lines received so far, for failure messages.
    std::string transcript() const {
        std::string all;
        for (const std::string& l : unit.receivedLines()) all += l + " | ";
        return all;
    }

    SimProcess unit;
    std::vector<RequestSeen> requests;
    std::vector<int> pauses;
    std::vector<std::string> busyDuringPause;
};

} // namespace tarvo::testing
