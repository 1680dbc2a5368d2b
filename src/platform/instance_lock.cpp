#include "platform/instance_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileInstanceLock::FileInstanceLock(QString programFolder) : folder_(std::move(programFolder)) {}

FileInstanceLock::~FileInstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

QString FileInstanceLock::lockPath() const {
    // Without XDG_RUNTIME_DIR, Qt would invent a folder and complain about it.
    QString dir;
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QStringLiteral("/tmp");
    const QByteArray key =
        QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return dir + QStringLiteral("/lyrnex-") + QString::fromLatin1(key) + QStringLiteral(".lock");
}

bool FileInstanceLock::anotherRunning() {
    if (fd_ >= 0) return false;
    // Close-on-exec: a program started from LYRNEX (sixtests, beep) must not
    // keep the lock after LYRNEX ends.
    const QByteArray path = QFile::encodeName(lockPath());
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without a lock file there is no way to tell; the start is not refused.
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    fd_ = fd;
    return false;
}
