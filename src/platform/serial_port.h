#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// One open serial device, held for the length of one command to the stage
// controller. Closing happens when the object is destroyed, on every path.
class SerialPort {
public:
    struct WriteResult {
        bool ok = false;
        int count = 0;  // bytes written, 0 or 1
    };
    struct ReadResult {
        bool ok = false;
        QByteArray bytes;
    };

    virtual ~SerialPort() = default;

    // The number shown after "ハンドル番号 " (a file descriptor here).
    virtual int handle() const = 0;

    // Line parameters: 8N1 at `baud` (any rate the driver takes), raw, no flow
    // control. False only when the device refuses the rate: the line would run
    // at another speed, so the port cannot be used. The other line calls are
    // not looked at, as the controller is used even where they are refused.
    virtual bool configure(std::int32_t baud) = 0;

    // Writes one byte, raising RTS around it and waiting until it is sent.
    virtual WriteResult writeByte(char byte) = 0;

    // Reads up to `maxBytes`: ends `intervalMs` after the last byte once one
    // came, when `maxBytes` are in, or `totalMs` after the read began.
    virtual ReadResult read(int maxBytes, int intervalMs, std::int64_t totalMs) = 0;
};

// Opens serial devices by path. Empty result: the device cannot be used.
class SerialPortFactory {
public:
    virtual ~SerialPortFactory() = default;
    virtual std::unique_ptr<SerialPort> open(const QString& devicePath) = 0;
    // Why the last open failed (an errno value), 0 when not known.
    virtual int lastOpenError() const { return 0; }
    // The serial devices the operator may choose from, in the order offered.
    virtual QStringList devices() const { return {}; }
};

// The device behind a port name "COMn": the entry of the [PORTS] section when
// there is one, else /dev/ttyS<n-1>. Empty when the name holds no port number.
QString serialDevicePath(const QString& portName, const QMap<QString, QString>& ports);

// termios and poll() on a character device (a real port or a pseudo-terminal).
class TermiosSerialPortFactory final : public SerialPortFactory {
public:
    std::unique_ptr<SerialPort> open(const QString& devicePath) override;
    int lastOpenError() const override { return lastError_; }
    QStringList devices() const override;

private:
    int lastError_ = 0;
};
