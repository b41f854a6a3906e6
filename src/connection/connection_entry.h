#pragma once
#include <cstdint>
#include <string>

namespace tarvo {

// One saved connection: how to reach one unit and with which password.
// Texts are Windows-1252 bytes; an absent text is the empty text.
struct ConnectionEntry {
    std::string name;         // the key the entry is found by, and its label in the lists
    std::string phone;        // number the modem dials; empty: a direct cable on the COM port
    std::string password;     // empty: the user is asked at connect time
    uint8_t comPort = 1;      // COM port number, 1 to 4
    bool useEthernet = false; // connect by TCP to ipAddress; port, phone and modem init unused
    std::string ipAddress;    // dotted address, optionally followed by ":port"
    std::string modemInit;    // extra modem initialisation; empty: none

    bool operator==(const ConnectionEntry&) const = default;
};

} // namespace tarvo
