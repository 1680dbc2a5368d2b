#pragma once

#include "core/control_id.h"

// compgf "コンポジット画像": the last completed composite.
// clang-format off
#define LYRNEX_compgf_CONTROLS(X) \
    X(Picture1, Composite)
// clang-format on

LYRNEX_WINDOW(compgf, LYRNEX_compgf_CONTROLS)
