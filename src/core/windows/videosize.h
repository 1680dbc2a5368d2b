#pragma once

#include "core/control_id.h"

// VIDEOSIZE "CCD画像サイズ": the frame sizes the camera offers.
// clang-format off
#define LYRNEX_VIDEOSIZE_CONTROLS(X) \
    X(Label1, Device) X(Combo1, Sizes) X(Label2, CurrentSize) X(Command1, Apply) \
    X(Command2, Close)
// clang-format on

LYRNEX_WINDOW(VIDEOSIZE, LYRNEX_VIDEOSIZE_CONTROLS)
