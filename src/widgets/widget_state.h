#pragma once

namespace tarvo {

// Normal: resting. Focused: has its page's focus. Engaged: focused and
// activated, it takes the wheel and arrow steps itself.
enum class WidgetState : int {
    Normal = 1,
    Focused = 2,
    Engaged = 3,
};

} // namespace tarvo
