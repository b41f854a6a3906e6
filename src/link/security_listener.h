#pragma once
#include <array>

namespace tarvo {

// Receives the security level the unit granted at login (0 to 4) and the six
// page-permission flags of that level. The Panel implements it.
class SecurityListener {
public:
    virtual ~SecurityListener() = default;
    virtual void setSecurity(int level, const std::array<bool, 6>& flags) = 0;
};

} // namespace tarvo
