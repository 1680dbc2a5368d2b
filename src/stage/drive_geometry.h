#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Tester;

// Millimetres of stage travel per pulse of a screw code (3, 5, 6 for the
// screws M3, M5, M6: pitches 0.5, 0.8 and 1.0 mm); nothing for another code.
std::optional<double> screwPitch(int code);

// Turns the drive geometry (PTX, STEPX, GIAX and the Y twins) into
// MM_PER_PLS_X and MM_PER_PLS_Y, then resets the origin. A screw code other
// than 3, 5 or 6, or a step count or gear ratio below 1, cannot give a
// resolution: that value falls back to its default (M3, 800, 1), the member is
// corrected so the settings file gets a sound value back, and the operator is
// told which values were replaced.
void MOT_CALC(Tester& t);

// The main window's one-direction indicator Label45.
void refreshLabel45(Tester& t);
