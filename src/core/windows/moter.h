#pragma once

#include "core/control_id.h"

// MOTER "モーター設定": drive geometry of both axes and the serial port, with the
// device the port name leads to and the devices present.
// clang-format off
#define LYRNEX_MOTER_CONTROLS(X) \
    X(Option1, PitchXM3) X(Option2, PitchXM5) X(Option3, PitchXM6) X(Text1, StepsPerTurnX) \
    X(Text2, GearX) X(Option4, PitchYM3) X(Option5, PitchYM5) X(Option6, PitchYM6) \
    X(Text4, StepsPerTurnY) X(Text5, GearY) X(Text7, PortName) X(PortDevice) X(PortList) \
    X(PortRescan) X(Text8, BaudRate) X(Option7, OpenAuto) X(Option8, OpenManual) \
    X(Command1, Apply) X(Command2, Cancel)
// clang-format on

LYRNEX_WINDOW(MOTER, LYRNEX_MOTER_CONTROLS)
