#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Tester;

// Millimetres of stage travel per pulse of a screw code (3, 5, 6 for the
// screws M3, M5, M6: pitches 0.5, 0.8 and 1.0 mm); nothing for another code.
std::optional<double> screwPitch(int code);

// Millimetres of stage travel per pulse along X and Y in force: what MOT_CALC
// found last (a change of the drive geometry takes effect at the next MOT_CALC,
// when MOTER opens or at the next start), or, before it first runs, what the
// settings give.
double pulseSizeX(const Tester& t);
double pulseSizeY(const Tester& t);

// Turns the drive geometry (PTX, STEPX, GIAX and the Y twins) into the pulse
// sizes in force, then resets the origin. A screw code other
// than 3, 5 or 6, or a step count or gear ratio below 1, cannot give a
// resolution: that value falls back to its default (M3, 800, 1), the member is
// corrected so the settings file gets a sound value back, and the operator is
// told which values were replaced.
void MOT_CALC(Tester& t);

// The main window's one-direction indicator Label45.
void refreshLabel45(Tester& t);
