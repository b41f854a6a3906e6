#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "soak/fleet_readings.h"
#include "soak/gateway_http.h"

namespace tarvo::soak {

// Runs the thread's Qt loop (the fleet viewer's socket, the HTTP client)
// until the time given.
void turnLoopUntil(std::chrono::steady_clock::time_point until);

// Reads the fleet over HTTP every 100 ms until ready(unit, reading) holds
// for every unit named or the wait is over; gives the units for which it
// never held (all of them when the gateway stopped answering).
std::vector<std::string> waitForUnits(GatewayHttp& http, const std::vector<std::string>& units,
                                      const std::function<bool(const std::string&, const UnitReading&)>& ready,
                                      std::chrono::milliseconds longest);

// Turns the loop until the process holds at most `descriptors` open
// descriptors or the wait is over (a socket another side closed is let go
// a moment later); the seconds it waited.
double waitForDescriptorsAtMost(pid_t pid, int descriptors, std::chrono::milliseconds longest);

} // namespace tarvo::soak
