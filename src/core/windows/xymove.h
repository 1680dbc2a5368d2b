#pragma once

#include "core/control_id.h"

// XYMOVE "XＹ": jog buttons, record and zone buttons, copies of the mirror scroll bars.
// clang-format off
#define LYRNEX_XYMOVE_CONTROLS(X) \
    X(Label5, JogXCaption) X(Label6, JogYCaption) X(Command1, JogXPlus1mm) \
    X(Command2, JogXPlus100um) X(Command3, JogXPlus10um) X(Command4, JogXPlus1um) \
    X(Command5, JogXMinus1um) X(Command6, JogXMinus10um) X(Command7, JogXMinus100um) \
    X(Command8, JogXMinus1mm) X(Command9, JogYPlus1mm) X(Command10, JogYPlus100um) \
    X(Command11, JogYPlus10um) X(Command12, JogYMinus10um) X(Command13, JogYMinus100um) \
    X(Command14, JogYMinus1mm) X(Command15, Close) X(Command16, ZoneOut) X(Command17, ZoneIn) \
    X(Command18, Record) X(Command19, ResetOrigin) X(Command20, ReturnX) X(Command21, ReturnY) \
    X(Command22, CancelRecord) X(Label1, ZoneRadiusCaption) X(Label2, MirrorXCaption) \
    X(Label3, MirrorYCaption) X(Label4, MirrorRadiusCaption) X(band8, ZoneRadius) \
    X(Xmirr8, MirrorX) X(Ymirr8, MirrorY) X(Rad8, MirrorRadius)
// clang-format on

LYRNEX_WINDOW(XYMOVE, LYRNEX_XYMOVE_CONTROLS)
