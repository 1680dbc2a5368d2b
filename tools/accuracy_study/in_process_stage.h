#pragma once

#include <QString>
#include <memory>

#include "motion.h"
#include "platform/serial_port.h"

class Clock;

// The emulator's stage without a pseudo-terminal: the same board and axes
// (motion.h), reached through the program's serial port interface and timed on
// the program's clock. Each byte written takes its time on the line; its reply
// comes once the board has made the move, and the read ends the reply interval
// after it, as a real port's read does. On a fake clock a whole run takes no
// real time.
class InProcessStage final : public SerialPortFactory {
public:
    InProcessStage(Clock& clock, StageAxis x, StageAxis y);

    std::unique_ptr<SerialPort> open(const QString& devicePath) override;

    // The knife's true position at `ms` of the clock (mm, see StageMotion).
    StageMotion::Knife knifeAt(double ms) const { return motion_.knifeAt(ms); }
    const StageMotion& motion() const { return motion_; }

    // Milliseconds one character takes on the line (10 bits at 9600 baud).
    static constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;

private:
    friend class InProcessPort;
    // Lets the clock run on by `ms`, in whole milliseconds, carrying the rest.
    void spend(double ms);

    Clock& clock_;
    StageMotion motion_;
    double owed_ = 0;
};
