#pragma once

namespace tarvo::preset_message {

// The title of the message boxes in which a preset command reports a failure.
inline constexpr const char* kErrorTitle = "Error!";

} // namespace tarvo::preset_message
