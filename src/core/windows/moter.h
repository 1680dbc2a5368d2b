#pragma once

#include "core/control_id.h"

// MOTER "モーター設定": drive geometry of both axes and the serial port, with the
// device the port name leads to and the devices present.
// clang-format off
#define LYRNEX_MOTER_CONTROLS(X) X(Option1) X(Option2) X(Option3) X(Text1) X(Text2) X(Option4) X(Option5) X(Option6) X(Text4) X(Text5) X(Text7) X(PortDevice) X(PortList) X(PortRescan) X(Text8) X(Option7) X(Option8) X(Command1) X(Command2)
// clang-format on

LYRNEX_WINDOW(MOTER, LYRNEX_MOTER_CONTROLS)
