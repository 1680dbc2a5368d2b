#include "platform/serial_devices.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

QByteArray local(const QString& s) { return s.toLocal8Bit(); }

// Names of one family ("ttyUSB") in numeric order: ttyUSB2 before ttyUSB10.
QStringList family(const QDir& dev, const QString& prefix) {
    QStringList names;
    for (const QString& n : dev.entryList({prefix + QLatin1Char('*')},
                                          QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString digits = n.mid(prefix.size());
        bool ok = false;
        digits.toUInt(&ok);
        if (ok && !digits.startsWith(QLatin1Char('+'))) names << n;
    }
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        return a.mid(prefix.size()).toUInt() < b.mid(prefix.size()).toUInt();
    });
    return names;
}

// A built-in port name exists whether or not a UART is fitted: an absent one
// refuses the open (EIO) or reports an unknown port type. One that cannot be
// opened for lack of permission is offered: the open will say how to fix it.
// Only these are opened here; USB adapters exist only while plugged in.
bool builtInPortAnswers(const QString& path) {
    const int fd = ::open(local(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return isPermissionError(errno) || errno == EBUSY;
    termios tio{};
    bool answers = ::tcgetattr(fd, &tio) == 0;
    serial_struct ss{};
    if (answers && ::ioctl(fd, TIOCGSERIAL, &ss) == 0 && ss.type == PORT_UNKNOWN) answers = false;
    ::close(fd);
    return answers;
}

}  // namespace

bool isCharacterDevice(const QString& path) {
    struct stat sb {};
    return ::stat(local(path).constData(), &sb) == 0 && S_ISCHR(sb.st_mode);
}

bool isPermissionError(int error) { return error == EACCES || error == EPERM; }

QStringList listSerialDevices(const QString& devRoot) {
    QStringList out;
    const QDir byId(devRoot + u"/serial/by-id"_s);
    if (byId.exists()) {
        for (const QString& n :
             byId.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString p = byId.filePath(n);
            if (isCharacterDevice(p)) out << p;
        }
    }
    const QDir dev(devRoot);
    for (const char* prefix : {"ttyUSB", "ttyACM", "ttyS"}) {
        const QString pre = QLatin1String(prefix);
        for (const QString& n : family(dev, pre)) {
            const QString p = dev.filePath(n);
            if (!isCharacterDevice(p)) continue;
            if (pre == QLatin1String("ttyS") && !builtInPortAnswers(p)) continue;
            out << p;
        }
    }
    return out;
}

QString deviceGroup(const QString& path) {
    struct stat sb {};
    if (::stat(local(path).constData(), &sb) != 0) return {};
    if (const group* g = ::getgrgid(sb.st_gid)) return QString::fromLocal8Bit(g->gr_name);
    return QString::number(sb.st_gid);
}

int devicePermissions(const QString& path) {
    struct stat sb {};
    if (::stat(local(path).constData(), &sb) != 0) return -1;
    return static_cast<int>(sb.st_mode & 0777);
}

QString deviceKernelName(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return QFileInfo(real.isEmpty() ? path : real).fileName();
}

QString currentUserName() {
    if (const passwd* pw = ::getpwuid(::getuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}
