#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/serial_port.h"

// An in-process stage controller line for unit tests. It records every byte
// written, one exchange per opening of the port, answers each byte the way the
// board does (its echo and CR LF) or from a script, and fails on demand: the
// opening, the line parameters, a write, a read (an error with nothing read),
// silence (the read runs out of time with nothing), or a hang-up (from a given
// byte on, writes fail and reads end in an error).
class FakeSerialLine {
public:
    struct Exchange {
        QString device;
        std::int32_t baud = 0;
        QByteArray written;
    };

    // What went out, one entry per opening.
    std::vector<Exchange> exchanges;
    // Every byte written, in order, over all exchanges.
    QByteArray written() const;
    // The bytes of each exchange, as text.
    QStringList commands() const;

    // Failures to inject.
    bool refuseOpen = false;
    bool refuseConfigure = false;
    int failWriteAt = -1;  // the n-th byte written (0-based, over all exchanges) fails
    int failReadAt = -1;   // the read after the n-th byte ends in an error
    int silentAt = -1;     // no reply to the n-th byte and after
    int hangUpAt = -1;     // from the n-th byte on: writes fail, reads return nothing
    // Replies to give instead of the echo, for the n-th byte.
    std::vector<std::pair<int, QByteArray>> scripted;
    // Runs as each exchange opens (a test records the model's state there).
    std::function<void()> onOpen;

    // Timing asked of each read: total milliseconds.
    std::vector<std::int64_t> readLimits;

    // How many bytes have been written so far.
    int byteCount() const { return count_; }

private:
    friend class FakeSerialPort;
    int count_ = 0;
};

class FakeSerialPort final : public SerialPort {
public:
    explicit FakeSerialPort(FakeSerialLine& line) : line_(line) {}
    int handle() const override { return 42; }
    bool configure(std::int32_t baud) override;
    WriteResult writeByte(char byte) override;
    ReadResult read(int maxBytes, int intervalMs, std::int64_t totalMs) override;

private:
    bool hungUp() const;

    FakeSerialLine& line_;
    int lastByte_ = -1;  // index of the byte the next read answers
    QByteArray pendingReply_;
    bool havePending_ = false;
};

class FakeSerialPortFactory final : public SerialPortFactory {
public:
    explicit FakeSerialPortFactory(FakeSerialLine& line) : line_(line) {}
    std::unique_ptr<SerialPort> open(const QString& devicePath) override;

private:
    FakeSerialLine& line_;
};
