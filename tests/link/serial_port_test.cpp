/*
 * Tests the termios serial layer: how COM names map to device paths, exclusive opening and
 * release, refusal of anything that is not a terminal, reads limited by byte count, silence and
 * total time, and setting any baud rate. The device tests run against the stage emulator process
 * or a fresh PtyPair. Descriptor counts taken before and after show that a closed or refused open
 * leaves no descriptor behind.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "support/fd_count.h"
#include "support/pty_speed.h"
#include "support/stage_emulator_process.h"

LYRNEX_TEST_KIND(unit);

using namespace Qt::StringLiterals;

// COMn maps to /dev/ttyS(n-1), so COM1 is ttyS0 and COM10 is ttyS9, unless the map names a device
// for it. Only the exact upper-case COM followed by digits from 1 up is taken; anything else gives
// an empty path.
TEST(SerialDevicePath, ComNumberMapsToTtySOrPortsEntry) {
    QMap<QString, QString> ports{{u"COM3"_s, u"/dev/ttyUSB0"_s}};
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM10", "/dev/ttyS9"},
        {"COM3", "/dev/ttyUSB0"},
        {"COM0", ""},
        {"COM", ""},
        {"COMX", ""},
        {"COM1 ", ""},
        {"COM-1", ""},
        {"com1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serialDevicePath(QString::fromUtf8(c.name), ports), QString::fromUtf8(c.path))
            << c.name;
    }
}

LYRNEX_TEST_KIND(integration);

TEST(TermiosSerialPort, OpenIsExclusiveAndReleasedOnClose) {
    StageEmulatorProcess emu;
    ASSERT_TRUE(emu.start({u"--fast"_s}));
    TermiosSerialPortFactory f;
    const int before = openDescriptorCount();
    {
        auto first = f.open(emu.path());
        ASSERT_TRUE(first);
        // The second open fails while the first is held, and leaving the block closes the first.
        EXPECT_FALSE(f.open(emu.path())) << "a second open while the port is held";
    }
    auto again = f.open(emu.path());
    EXPECT_TRUE(again) << "the port is free again after the close";
    again.reset();
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(TermiosSerialPort, RefusesMissingDeviceAndOrdinaryFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(u"COM1"_s);
    QFile(file).open(QIODevice::WriteOnly);
    TermiosSerialPortFactory f;
    const int before = openDescriptorCount();
    EXPECT_FALSE(f.open(dir.filePath(u"missing"_s)));
    EXPECT_FALSE(f.open(file));
    EXPECT_FALSE(f.open(QString()));
    // /dev/null is a character device, yet it is refused because it is not a terminal.
    EXPECT_FALSE(f.open(u"/dev/null"_s)) << "a character device that is no terminal";
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(TermiosSerialPort, ReadEndsAtSilenceAfterReplyOrAtTotalTimeout) {
    StageEmulatorProcess emu;
    ASSERT_TRUE(emu.start({u"--fast"_s, u"--silent-after"_s, u"1"_s}));
    TermiosSerialPortFactory f;
    auto port = f.open(emu.path());
    ASSERT_TRUE(port);
    port->configure(9600);

    EXPECT_TRUE(port->writeByte('A').ok);
    QElapsedTimer clock;
    clock.start();
    // The emulator answers the first byte with "A\r\n" and then stays silent, so the read ends
    // once 50 ms pass with no byte, long before the 5000 ms limit.
    SerialPort::ReadResult r = port->read(20, 50, 5000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.bytes, QByteArray("A\r\n"));
    EXPECT_LT(clock.elapsed(), 1000) << "the reply ends 50 ms after its last byte";

    EXPECT_TRUE(port->writeByte('B').ok);
    clock.restart();
    // No reply comes at all, so the read returns nothing, and only after the full 300 ms.
    r = port->read(20, 50, 300);
    EXPECT_TRUE(r.bytes.isEmpty());
    EXPECT_GE(clock.elapsed(), 300);
}

TEST(TermiosSerialPort, ReadStopsAtTwentyBytes) {
    StageEmulatorProcess emu;
    ASSERT_TRUE(emu.start({u"--fast"_s, u"--reply-at"_s, u"1:abcdefghijklmnopqrstuvwxyz"_s}));
    TermiosSerialPortFactory f;
    auto port = f.open(emu.path());
    ASSERT_TRUE(port);
    port->configure(9600);
    port->writeByte('Q');
    // The 26-letter reply is cut at 20 bytes, so the read stops at "t".
    EXPECT_EQ(port->read(20, 50, 1000).bytes, QByteArray("abcdefghijklmnopqrst"));
}

// The speed the far end of a pseudo-terminal sees: any rate, not only the
// fixed list of termios; a rate no line can run at is refused.
TEST(TermiosSerialPort, Configure_FarEndSeesTheRateAsked) {
    const struct {
        std::int32_t baud;
        bool taken;
    } cases[] = {{9600, true},   {14400, true}, {250000, true}, {460800, true},
                 {115200, true}, {31250, true}, {0, false},     {-9600, false}};
    TermiosSerialPortFactory f;
    for (const auto& c : cases) {
        PtyPair pty;
        ASSERT_TRUE(pty.ok());
        // A speed the line did not have before, so that a rate left unset shows.
        ASSERT_TRUE(pty.setSpeed(2400));
        auto port = f.open(pty.slavePath());
        ASSERT_TRUE(port) << c.baud;
        EXPECT_EQ(port->configure(c.baud), c.taken) << c.baud;
        // A refused rate leaves the far end at its old 2400, which is why the line was set to a
        // speed no case asks for.
        EXPECT_EQ(pty.farEndSpeed(), c.taken ? c.baud : 2400) << c.baud;
    }
}
