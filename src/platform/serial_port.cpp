#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/line_speed.h"
#include "platform/serial_devices.h"

using namespace Qt::StringLiterals;

QString serialDevicePath(const QString& portName, const QMap<QString, QString>& ports) {
    for (auto it = ports.cbegin(); it != ports.cend(); ++it) {
        if (it.key().compare(portName, Qt::CaseInsensitive) == 0 && !it.value().isEmpty())
            return it.value();
    }
    if (!portName.startsWith(QLatin1String("COM"))) return {};
    const QString digits = portName.mid(3);
    if (digits.isEmpty() || digits.size() > 3) return {};
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
    const int n = digits.toInt();
    if (n < 1) return {};
    return u"/dev/ttyS%1"_s.arg(n - 1);
}

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Modem-line calls: a pseudo-terminal refuses them, and the controller is used
// all the same, so their results are not looked at.
void setModemLine(int fd, int line, bool on) {
    int bits = line;
    (void)::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits);
}

class TermiosSerialPort final : public SerialPort {
public:
    explicit TermiosSerialPort(int fd) : fd_(fd) {}
    ~TermiosSerialPort() override {
        // Leave the device shareable again for the next command's open.
        (void)::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }
    TermiosSerialPort(const TermiosSerialPort&) = delete;
    TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

    int handle() const override { return fd_; }

    bool configure(std::int32_t baud) override {
        termios tio{};
        if (::tcgetattr(fd_, &tio) == 0) {
            ::cfmakeraw(&tio);
            tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS | HUPCL);
            tio.c_cflag |= CS8 | CLOCAL | CREAD;
            tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
            tio.c_cc[VMIN] = 0;
            tio.c_cc[VTIME] = 0;
            (void)::tcsetattr(fd_, TCSANOW, &tio);
        }
        // Any rate the driver takes, not only the fixed list of termios: a
        // line left at its old speed would feed the board garbage.
        const bool ok = line_speed::set(fd_, baud);
        setModemLine(fd_, TIOCM_DTR, false);
        setModemLine(fd_, TIOCM_RTS, false);
        (void)::tcflush(fd_, TCIOFLUSH);
        return ok;
    }

    WriteResult writeByte(char byte) override {
        setModemLine(fd_, TIOCM_RTS, true);
        ssize_t n;
        do {
            n = ::write(fd_, &byte, 1);
        } while (n < 0 && errno == EINTR);
        (void)::tcdrain(fd_);
        setModemLine(fd_, TIOCM_RTS, false);
        return {n == 1, n == 1 ? 1 : 0};
    }

    ReadResult read(int maxBytes, int intervalMs, std::int64_t totalMs) override {
        ReadResult r;
        r.ok = true;
        const std::int64_t start = nowMs();
        std::int64_t lastByte = 0;
        char buf[64];
        while (r.bytes.size() < maxBytes) {
            const std::int64_t now = nowMs();
            std::int64_t wait = start + totalMs - now;
            if (!r.bytes.isEmpty()) wait = std::min(wait, lastByte + intervalMs - now);
            if (wait <= 0) break;
            pollfd p{fd_, POLLIN, 0};
            const int pr = ::poll(&p, 1, static_cast<int>(std::min<std::int64_t>(wait, 60000)));
            if (pr < 0) {
                if (errno == EINTR) continue;
                r.ok = false;
                break;
            }
            if (pr == 0) continue;  // the loop head decides whether time is up
            if (!(p.revents & POLLIN)) {
                r.ok = false;  // hang-up or error with nothing to read
                break;
            }
            const int want = std::min<int>(maxBytes - static_cast<int>(r.bytes.size()), sizeof buf);
            const ssize_t n = ::read(fd_, buf, static_cast<size_t>(want));
            if (n > 0) {
                r.bytes.append(buf, static_cast<qsizetype>(n));
                lastByte = nowMs();
            } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            } else {
                r.ok = false;
                break;
            }
        }
        return r;
    }

private:
    int fd_;
};

}  // namespace

QStringList TermiosSerialPortFactory::devices() const { return listSerialDevices(); }

std::unique_ptr<SerialPort> TermiosSerialPortFactory::open(const QString& devicePath) {
    lastError_ = 0;
    if (devicePath.isEmpty()) return nullptr;
    // O_NONBLOCK keeps the open from waiting for a carrier the stage controller
    // never raises; reads wait in poll() anyway.
    const int fd =
        ::open(devicePath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = errno;  // a permission refusal is explained to the operator
        return nullptr;
    }
    auto port = std::make_unique<TermiosSerialPort>(fd);
    struct stat sb {};
    // Only a character device is a serial port: a mistyped path in [PORTS]
    // must not turn into writing commands into an ordinary file.
    if (::fstat(fd, &sb) != 0 || !S_ISCHR(sb.st_mode)) return nullptr;
    // Nor is a character device that is no terminal (/dev/null): every
    // command would end in a receive time-out instead of this refusal.
    if (!::isatty(fd)) return nullptr;
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL) return nullptr;
    // TIOCEXCL does not hold back a privileged process; the lock does, for
    // every program that locks serial devices this way.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return nullptr;
    // Writes block until the byte is taken; a lone byte never waits long.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    (void)::tcflush(fd, TCIOFLUSH);
    return port;
}
