#pragma once

#include <cstdint>

// The speed of a serial line in bits per second, any rate the driver takes
// (termios2 with BOTHER), not only the fixed B-constants of termios.
namespace line_speed {

// Sets both directions to `baud`; true when the device took it and reports it
// back within 2 % (what a UART tolerates; drivers round to their divisors).
bool set(int fd, std::int32_t baud);

// The output speed the line reports; -1 when it cannot be read (not a
// terminal). On a pseudo-terminal's master this is the speed set on its
// slave side.
std::int64_t get(int fd);

}  // namespace line_speed
