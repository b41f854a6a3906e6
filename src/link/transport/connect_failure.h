#pragma once
#include <string>

namespace tarvo {

// Why a connect did not reach a unit, as far as the link can tell, and the
// address it was trying (as the user wrote it, with the port in use).
enum class ConnectCause {
    None,           // nothing known (a serial port, or no failure)
    InvalidAddress, // the text is no address, name or port
    NameNotFound,   // the name does not resolve to an address
    NameTimedOut,   // the name service did not answer within its limit
    Refused,        // the host answered, nothing listens on the port
    Unreachable,    // no route to the host or its network
    TimedOut,       // the host did not answer the connection request in time
    NotATarvo,      // the connection opened but what answered is not a unit
    Cancelled,      // the user stopped the attempt
    Other,          // any other failure of the system
};

struct ConnectFailure {
    ConnectCause cause = ConnectCause::None;
    std::string where;
};

} // namespace tarvo
