#pragma once

#include "core/control_id.h"

// WORKINF "内部データ表示": knife positions, the last exchange, the command history, the echoes.
// clang-format off
#define LYRNEX_WORKINF_CONTROLS(X) X(Label1) X(Label2) X(Label3) X(Label4) X(Command1)
// clang-format on

LYRNEX_WINDOW(WORKINF, LYRNEX_WORKINF_CONTROLS)
