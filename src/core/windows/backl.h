#pragma once

#include "core/control_id.h"

// BACKL "バックラッシュ": one-direction positioning and the take-up amounts.
// clang-format off
#define LYRNEX_BACKL_CONTROLS(X) \
    X(Check2, OneDirection) X(Text3, TakeUpX) X(Text4, TakeUpY) X(Command1, Apply)
// clang-format on

LYRNEX_WINDOW(BACKL, LYRNEX_BACKL_CONTROLS)
