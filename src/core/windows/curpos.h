#pragma once

#include "core/control_id.h"

// CURPOS "画像取込位置": where the screen is grabbed.
// clang-format off
#define LYRNEX_CURPOS_CONTROLS(X) \
    X(Label1, MinMemoryCaption) X(Text1, MinMemory) X(Label2, StillnessCaption) \
    X(Text2, StillnessCount) X(yp, GrabY) X(xp, GrabX) X(Label7, PositionMode) \
    X(Label4, FreeMemory) X(Label5, GrabStatus) X(Command1, SwitchMode) X(Command2, FixPosition)
// clang-format on

LYRNEX_WINDOW(CURPOS, LYRNEX_CURPOS_CONTROLS)
