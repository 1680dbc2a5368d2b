/*
 * Stands in for the stage controller's serial line: each port the factory opens adds one exchange
 * and runs onOpen, each written byte is appended to the newest exchange, and by default each byte
 * is answered by itself followed by CR LF. Indexes on the line can script a different reply,
 * silence the replies, fail a write or read, or hang up.
 */
#include "support/fake_serial.h"

QByteArray FakeSerialLine::written() const {
    QByteArray all;
    for (const Exchange& e : exchanges) all += e.written;
    return all;
}

QStringList FakeSerialLine::commands() const {
    QStringList l;
    for (const Exchange& e : exchanges) l << QString::fromLatin1(e.written);
    return l;
}

std::unique_ptr<SerialPort> FakeSerialPortFactory::open(const QString& devicePath) {
    // A refused open records no exchange and does not run onOpen.
    if (line_.refuseOpen) return nullptr;
    line_.exchanges.push_back({devicePath, 0, {}});
    if (line_.onOpen) line_.onOpen();
    return std::make_unique<FakeSerialPort>(line_);
}

bool FakeSerialPort::hungUp() const { return line_.hangUpAt >= 0 && lastByte_ >= line_.hangUpAt; }

bool FakeSerialPort::configure(std::int32_t baud) {
    // Writes to the newest exchange, so the port must come from open.
    line_.exchanges.back().baud = baud;
    return !line_.refuseConfigure;
}

SerialPort::WriteResult FakeSerialPort::writeByte(char byte) {
    // The byte counter lives on the line, so every index counts bytes across all ports opened on
    // it.
    const int n = line_.count_++;
    lastByte_ = n;
    havePending_ = false;
    if (hungUp() || n == line_.failWriteAt) return {false, 0};
    line_.exchanges.back().written += byte;
    // A silent byte is still recorded, but no reply is left pending.
    if (line_.silentAt >= 0 && n >= line_.silentAt) return {true, 1};
    pendingReply_ = QByteArray(1, byte) + "\r\n";
    // A scripted entry for this byte replaces the echo; if several match, the last one wins.
    for (const auto& [at, reply] : line_.scripted)
        if (at == n) pendingReply_ = reply;
    havePending_ = true;
    return {true, 1};
}

SerialPort::ReadResult FakeSerialPort::read(int maxBytes, int, std::int64_t totalMs) {
    line_.readLimits.push_back(totalMs);
    if (hungUp() || lastByte_ == line_.failReadAt) return {false, {}};
    if (!havePending_) return {true, {}};  // silence: the read runs out of time
    havePending_ = false;
    // Each reply is handed out once and cut to maxBytes.
    return {true, pendingReply_.left(maxBytes)};
}
