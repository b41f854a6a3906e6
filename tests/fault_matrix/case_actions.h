#pragma once
// What the client does to the unit in a case of the fault matrix.
#include <cstdint>
#include <string>

#include "fault_matrix/fault_cases.h"

namespace tarvo {
class Link;
}

namespace tarvo::fault_matrix {

// The parameter cell the value cases read.
inline constexpr int kValueTable = 0;
inline constexpr int kValueIndex = 12;

// Runs the action on a logged-in link; what the unit reported that a
// healthy unit must report the same way goes to seen (a value, a name, a
// trigger's scripts).
int32_t runAction(Link& link, Action action, std::string& seen);

} // namespace tarvo::fault_matrix
