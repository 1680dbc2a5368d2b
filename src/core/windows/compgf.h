#pragma once

#include "core/control_id.h"

// compgf "コンポジット画像": the last completed composite.
#define LYRNEX_compgf_CONTROLS(X) X(Picture1)

LYRNEX_WINDOW(compgf, LYRNEX_compgf_CONTROLS)
