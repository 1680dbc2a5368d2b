#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/serial_port.h"

class Tester;

// The stage-controller emulator of tools/ as a child process, serving a real
// pseudo-terminal. Typical use:
//
//   StageEmulatorProcess emu;
//   ASSERT_TRUE(emu.start({"--fast"}));
//   FakePorts p;
//   Ports ports = p.ports();
//   ports.serial = emu.serialFactory();
//   Tester t(ports);
//   emu.attach(t);                 // COMX "COM1" is the emulator, COM_INIT 1
//   ... SEND_CMD1(t, "C13AC1E") ...
//   EXPECT_EQ(emu.receivedBytes(), "C13AC1E");
class StageEmulatorProcess {
public:
    StageEmulatorProcess() = default;
    ~StageEmulatorProcess() { stop(); }
    StageEmulatorProcess(const StageEmulatorProcess&) = delete;
    StageEmulatorProcess& operator=(const StageEmulatorProcess&) = delete;

    // Starts the emulator with these options (see stage_emulator --help) and
    // waits for the terminal's path. --log, --state and --die-with-parent are
    // added here.
    bool start(const QStringList& options = {});
    void stop();

    QString path() const { return path_; }
    // Every byte the emulator has received so far.
    QByteArray receivedBytes() const;
    // The board's held state: "count=1600 dir=F x=1600 y=0".
    QString state() const;

    SerialPortFactory* serialFactory() { return &factory_; }
    // Points the tester's port COMX ("COM1" unless given) at the emulator and
    // marks the port as opened (COM_INIT 1).
    void attach(Tester& t, const QString& portName = QStringLiteral("COM1")) const;

private:
    QTemporaryDir dir_;
    QProcess proc_;
    QString path_;
    TermiosSerialPortFactory factory_;
};
