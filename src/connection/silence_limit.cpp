/*
 * Turns the setting's seconds into milliseconds, clamping first so that the product fits an int:
 * 86400 gives 86400000, and -5 gives 0.
 */
#include "connection/silence_limit.h"

#include <algorithm>

#include "platform/setting_names.h"
#include "platform/settings_store.h"

namespace tarvo {

int silenceLimitMs(const platform::SettingsStore& settings) {
    constexpr int kMsPerSecond = 1000;
    const int seconds =
        settings.readNumber(setting_name::kSilentLinkSeconds).value_or(setting_name::kSilentLinkSecondsDefault);
    return std::clamp(seconds, 0, kLongestSilenceSeconds) * kMsPerSecond;
}

} // namespace tarvo
