/*
 * Models an axis's backlash, a drive's millimetres per pulse, and the two-axis position line.
 */
#include "stage.h"

#include <algorithm>
#include <cstdio>

void StageAxis::turnTo(double mm) {
    // Going up, the carriage moves only once the motor leads it by the backlash: with backlash
    // 0.01 and carriage 0, turning to 0.004 leaves carriage 0.
    if (mm > motor_)
        carriage_ = std::max(carriage_, mm - backlash_);
    else
        carriage_ = std::min(carriage_, mm);
    motor_ = mm;
}

double drivePerPulse(double pitch, double pulsesPerTurn, double gear) {
    return pitch / pulsesPerTurn / gear;
}

std::string positionLine(const StageAxis& x, const StageAxis& y) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.6f %.6f\n", x.knife(), y.knife());
    return buf;
}
