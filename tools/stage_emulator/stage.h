#pragma once

#include <string>

// The simulated stage behind the board: the motor pulses become a true knife
// position in millimetres. Each axis turns pulses into travel through its drive
// (screw pitch / pulses per turn / gear), and its nut has play: when the motor
// reverses, the first `backlash` mm of its travel do not move the knife. A
// position is counted in the program's sense (X positive to the right, Y
// positive away from the mirror) and published from the centre of curvature of
// the mirror's centre, the origin offset being where the knife stands at
// pulse 0.
class StageAxis {
public:
    StageAxis() = default;
    StageAxis(double mmPerPulse, double backlash, double origin)
        : mmPerPulse_(mmPerPulse), backlash_(backlash), origin_(origin) {}

    double mmPerPulse() const { return mmPerPulse_; }
    // The motor's place in mm of travel from pulse 0.
    double motor() const { return motor_; }
    // The knife's true position, origin included.
    double knife() const { return origin_ + carriage_; }

    // The motor turns to `mm` (travel from pulse 0). The carriage lies between
    // motor - backlash and motor; it is pushed only at either end of that play.
    // At the start the play is taken up as after a move towards minus.
    void turnTo(double mm);

private:
    double mmPerPulse_ = 0.000625;
    double backlash_ = 0.0;
    double origin_ = 0.0;
    double motor_ = 0.0;
    double carriage_ = 0.0;
};

// Millimetres per pulse of a drive: pitch / pulses per turn / gear.
double drivePerPulse(double pitch, double pulsesPerTurn, double gear);

// The line of the published position file: "X Y" in mm, six decimals.
std::string positionLine(const StageAxis& x, const StageAxis& y);
