#pragma once
#include <string>

namespace tarvo {

// Why the device of a COM port cannot be used, in words the user can act on:
// it does not exist, or it belongs to a group the user is not in. Empty when
// neither is the case (the port may still be busy or fail otherwise). Looks
// at the device only; it is not opened.
std::string serialPortProblem(const std::string& device);

} // namespace tarvo
