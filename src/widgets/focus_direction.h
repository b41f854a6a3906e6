#pragma once

namespace tarvo {

// The way focus enters a widget: forward (Tab, Down) starts at its first
// part, backward (Shift+Tab, Up) at its last.
enum class FocusDirection { Forward, Backward };

} // namespace tarvo
