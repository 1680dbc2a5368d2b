#pragma once

#include "core/control_id.h"

// BACKL "バックラッシュ": one-direction positioning and the take-up amounts.
// clang-format off
#define LYRNEX_BACKL_CONTROLS(X) X(Check2) X(Text3) X(Text4) X(Command1)
// clang-format on

LYRNEX_WINDOW(BACKL, LYRNEX_BACKL_CONTROLS)
