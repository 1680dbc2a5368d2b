#pragma once

#include "core/control_id.h"

// DATA "ｿﾞｰﾝ測定結果": the record listing.
// clang-format off
#define LYRNEX_DATA_CONTROLS(X) X(Label1) X(Command1) X(Command2)
// clang-format on

LYRNEX_WINDOW(DATA, LYRNEX_DATA_CONTROLS)
