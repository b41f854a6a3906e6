#pragma once
#include <cstdint>

namespace tarvo {

enum class LinkState : int32_t {
    Stopped = 0,      // no link thread; requests are refused with -22
    Disconnected = 1, // the link thread waits for requests; no transport is open
    Connected = 2,    // a transport is open and the reader thread runs
};

} // namespace tarvo
