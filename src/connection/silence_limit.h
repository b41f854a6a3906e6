#pragma once

namespace tarvo {

namespace platform {
class SettingsStore;
}

// "Silent Link Seconds" above a day is taken as a day.
inline constexpr int kLongestSilenceSeconds = 24 * 3600;

// How long the unit may stay silent during a session before the link counts
// as lost, in milliseconds, as the settings say ("Silent Link Seconds", 5 by
// default, 0 to 86400; 0 turns the watch off).
int silenceLimitMs(const platform::SettingsStore& settings);

} // namespace tarvo
