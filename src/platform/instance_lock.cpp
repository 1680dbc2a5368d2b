#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

FileInstanceLock::FileInstanceLock(QString programFolder) : folder_(std::move(programFolder)) {}

FileInstanceLock::~FileInstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileInstanceLock::anotherRunning() {
    if (fd_ >= 0) return false;
    // Close-on-exec: a program started from LYRNEX (sixtests, beep) must not
    // keep the lock after LYRNEX ends.
    const QByteArray path = QFile::encodeName(folder_);
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened gives no way to tell; the start is not
    // refused here (the folder checks of start-up speak for it).
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    fd_ = fd;
    return false;
}
