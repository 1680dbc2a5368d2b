#include "platform/line_speed.h"

// termios2 lives in the kernel's headers, which clash with glibc's <termios.h>:
// this file includes only the kernel's.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cstdlib>

namespace line_speed {

bool set(int fd, std::int32_t baud) {
    if (baud <= 0) return false;
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0) return false;
    tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = static_cast<speed_t>(baud);
    tio.c_ospeed = static_cast<speed_t>(baud);
    if (::ioctl(fd, TCSETS2, &tio) != 0) return false;
    const std::int64_t got = get(fd);
    return got > 0 && std::llabs(got - baud) * 50 <= baud;
}

std::int64_t get(int fd) {
    termios2 tio{};
    if (::ioctl(fd, TCGETS2, &tio) != 0) return -1;
    return static_cast<std::int64_t>(tio.c_ospeed);
}

}  // namespace line_speed
