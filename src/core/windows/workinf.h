#pragma once

#include "core/control_id.h"

// WORKINF "内部データ表示": knife positions, the last exchange, the command history, the echoes.
// clang-format off
#define LYRNEX_WORKINF_CONTROLS(X) \
    X(Label1, StageInfo) X(Label2, ExchangeInfo) X(Label3, CommandHistory) X(Label4, Echoes) \
    X(Command1, Hide)
// clang-format on

LYRNEX_WINDOW(WORKINF, LYRNEX_WORKINF_CONTROLS)
