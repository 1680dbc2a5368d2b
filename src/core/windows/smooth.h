#pragma once

#include "core/control_id.h"

// smooth "平均化": frames per composite, its kind and the pixel averaging level.
// clang-format off
#define LYRNEX_smooth_CONTROLS(X) \
    X(Label1)                     \
    X(Text1) X(Frame1) X(Label2) X(Option1) X(Option2) X(Label3) X(Text4) X(Command1) X(Command2)
// clang-format on

LYRNEX_WINDOW(smooth, LYRNEX_smooth_CONTROLS)
