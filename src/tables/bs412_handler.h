#pragma once
#include <cstdint>
#include <functional>

#include "tables/action_table.h"
#include "tables/control_ids.h"

namespace tarvo {

// The BS-412 power limiter on/off selector: choice 0 "ON", 1 "OFF".
inline constexpr int32_t kBs412SelectorId = control_id::Bs412OnOff;
inline constexpr const char* kBs412Title = "Tarvo";
inline constexpr const char* kBs412Warning =
    "Warning - Engaging the BS-412 Power Limiter can cause up to a 5 dB loudness loss if you are "
    "not using it in a country where it is legally required. Do you want to switch the limiter on?";

// Asks a Yes/No question on the panel (message box kind 4); true for "Yes".
using AskYesNo = std::function<bool(const char* title, const char* text)>;
// Sends a control's new position to the unit; returns the link's result.
using SendValue = std::function<int(int32_t controlId, int32_t position)>;

// The change handler of selector 433. At creation it gives 0. Switching the
// limiter on (choice 0) asks first; "No" keeps the current choice (gives 0).
// Otherwise, and for every other choice, it sends the new choice and gives 1.
ActionHandler makeBs412ChangeHandler(AskYesNo ask, SendValue send);

} // namespace tarvo
