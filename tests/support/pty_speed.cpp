/*
 * Opens a pseudo-terminal master, unlocks it and keeps the slave's path. It reads and sets the
 * line speed on the master through the termios2 ioctls, so any integer rate is carried exactly as
 * given.
 */
#include "support/pty_speed.h"

// Only the kernel's terminal headers: glibc's <termios.h> would clash.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

PtyPair::PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    char name[128];
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 ||
        ::ptsname_r(master_, name, sizeof name) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slave_ = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair() {
    if (master_ >= 0) ::close(master_);
}

std::int64_t PtyPair::farEndSpeed() const {
    termios2 tio{};
    if (::ioctl(master_, TCGETS2, &tio) != 0) return -1;
    return static_cast<std::int64_t>(tio.c_ospeed);
}

bool PtyPair::setSpeed(std::int32_t baud) {
    termios2 tio{};
    if (::ioctl(master_, TCGETS2, &tio) != 0) return false;
    // The rate codes for both output and input are cleared and replaced by BOTHER, so c_ospeed and
    // c_ispeed hold the exact number: 250000 stays 250000.
    tio.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    tio.c_ispeed = tio.c_ospeed = static_cast<speed_t>(baud);
    return ::ioctl(master_, TCSETS2, &tio) == 0;
}
