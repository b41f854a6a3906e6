/*
 * Gives the server loops their descriptor setup, poll timeouts and line speed conversions.
 */
#include "sim/server_loop_helpers.h"

#include <fcntl.h>

namespace tarvo::sim {

// Reads the current flags first so that the others stay set.
void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int pollTimeout(std::int64_t now, std::int64_t wake) {
    if (wake < 0) return 250;
    const std::int64_t d = wake - now;
    // An overdue wake gives 0; at 1000, a wake of 1100 gives 100. The cap also makes the narrowing
    // to int lossless.
    return d <= 0 ? 0 : d > 250 ? 250 : static_cast<int>(d);
}

speed_t speedConstant(int baud) {
    switch (baud) {
    case 19200: return B19200;
    case 57600: return B57600;
    default: return B9600;
    }
}

int baudOfSpeed(speed_t s) {
    switch (s) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
    }
}

} // namespace tarvo::sim
