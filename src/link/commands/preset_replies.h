#pragma once
#include <string_view>

namespace tarvo::preset_reply {

// The unit's question when a preset change would lose unsaved changes.
inline constexpr std::string_view kLoseChanges = "WARN : Lose changes to current preset (y/[N])?";

} // namespace tarvo::preset_reply
