#include "fault_matrix/case_actions.h"

#include <chrono>
#include <functional>
#include <thread>

#include "link/link.h"
#include "link/reports/daypart_list.h"
#include "link/result_codes.h"

namespace tarvo::fault_matrix {

namespace {

// Reports the unit sends by itself come within this (real time).
constexpr auto kReportLimit = std::chrono::seconds(15);
constexpr auto kPoll = std::chrono::milliseconds(10);

bool eventually(const std::function<bool()>& pred) {
    const auto end = std::chrono::steady_clock::now() + kReportLimit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

int32_t waitedFor(const std::function<bool()>& pred) { return eventually(pred) ? result::Ok : result::Timeout; }

// The first user preset of the unit's list, 0 for none.
int firstUserPreset(const Link& link) {
    for (int k = 1; link.presetEntry(k, nullptr, nullptr) > 0; ++k)
        if (link.isUserPreset(k)) return k;
    return 0;
}

} // namespace

int32_t runAction(Link& link, Action action, std::string& seen) {
    if (action != Action::None && action != Action::Presets && action != Action::Warmboot)
        if (!eventually([&] { return link.presetEntry(0, nullptr, nullptr) > 0; })) return result::Timeout;
    switch (action) {
    case Action::None: return result::Ok;
    case Action::Preset: return link.selectPreset(2, true);
    case Action::SaveAs: return link.savePresetAs("Matrix");
    case Action::Rename: return link.renamePreset(firstUserPreset(link), "Matrix", true);
    case Action::DaypartAdd: return link.addDaypart(7, 6, 0, 0, 10, 30, 0, 1, 0);
    case Action::CardLoad: return link.loadSystem();
    case Action::CardSave: return link.saveSystem();
    case Action::PasswordChange: return link.changePassword("tarvo", "tarvo", "tarvo");
    case Action::TriggerApply: return link.setTrigger(0, 0, "preset 1", std::nullopt);
    case Action::Value: {
        const int32_t value = link.getValue(kValueTable, kValueIndex);
        if (value < 0) return value;
        seen = std::to_string(value);
        return result::Ok;
    }
    case Action::Presets: {
        const int32_t r = waitedFor([&] { return link.presetEntry(0, &seen, nullptr) > 0; });
        return r;
    }
    case Action::Clock: {
        int h = 0, m = 0, s = 0;
        return waitedFor([&] { return link.unitTime(h, m, s) == result::Ok; });
    }
    case Action::Dayparts: {
        DaypartInfo info;
        return waitedFor([&] { return link.daypart(0, info) != result::ErrorReply; });
    }
    case Action::Triggers: {
        // The fetch makes an empty table at once; the unit's reports fill it
        // (its first trigger has a HIGH script from the factory).
        std::string high, low;
        const int32_t r =
            waitedFor([&] { return link.trigger(0, 0, high, low) == result::Ok && !(high.empty() && low.empty()); });
        seen = high + "|" + low;
        return r;
    }
    case Action::Warmboot: return link.sendWarmboot();
    }
    return result::InvalidArgument;
}

} // namespace tarvo::fault_matrix
