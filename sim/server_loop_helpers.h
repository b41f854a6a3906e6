#pragma once
// Small pieces the TCP and the pty loops share.
#include <termios.h>

#include <cstddef>
#include <cstdint>

namespace tarvo::sim {

inline constexpr std::size_t kMaxPendingOutput = 4u << 20; // a client that stops reading is dropped

void setNonBlocking(int fd);
// Milliseconds to wait in poll until wake (-1: nothing due), at most 250 so stop requests are seen.
int pollTimeout(std::int64_t now, std::int64_t wake);
speed_t speedConstant(int baud); // 9600, 19200, 57600; anything else 9600
int baudOfSpeed(speed_t speed);  // 0 for a speed not listed

} // namespace tarvo::sim
