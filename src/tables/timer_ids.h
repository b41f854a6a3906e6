#pragma once

namespace tarvo::timer_id {

// The ids of the meters pane's timers (platform::TimerHost).
inline constexpr int MeterRefresh = 1002; // every 30 ms: meters while a panel message box is open
inline constexpr int ValueChange = 1004;  // one-shot: the grace period after a local change ends
inline constexpr int Clock = 1005;        // every second: the clock label
inline constexpr int Schedule = 1007;     // one-shot: the schedule page follows new dayparts
inline constexpr int Reconnect = 1010;    // one-shot: the pause before the next automatic reconnect

} // namespace tarvo::timer_id
