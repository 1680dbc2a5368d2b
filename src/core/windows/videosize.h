#pragma once

#include "core/control_id.h"

// VIDEOSIZE "CCD画像サイズ": the frame sizes the camera offers.
// clang-format off
#define LYRNEX_VIDEOSIZE_CONTROLS(X) X(Label1) X(Combo1) X(Label2) X(Command1) X(Command2)
// clang-format on

LYRNEX_WINDOW(VIDEOSIZE, LYRNEX_VIDEOSIZE_CONTROLS)
