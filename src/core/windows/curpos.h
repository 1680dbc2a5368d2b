#pragma once

#include "core/control_id.h"

// CURPOS "画像取込位置": where the screen is grabbed.
// clang-format off
#define LYRNEX_CURPOS_CONTROLS(X) X(Label1) X(Text1) X(Label2) X(Text2) X(yp) X(xp) X(Label7) X(Label4) X(Label5) X(Command1) X(Command2)
// clang-format on

LYRNEX_WINDOW(CURPOS, LYRNEX_CURPOS_CONTROLS)
