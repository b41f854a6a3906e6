#pragma once
#include <span>

namespace tarvo {

// The value labels of a control, one per position, from the label table
// (static data, not owned). Empty when the control has none.
using ValueLabels = std::span<const char* const>;

} // namespace tarvo
