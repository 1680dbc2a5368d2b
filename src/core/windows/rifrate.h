#pragma once

#include "core/control_id.h"

// rifrate "表示更新間隔": frame interval and camera preview rate.
// clang-format off
#define LYRNEX_rifrate_CONTROLS(X) X(Label1) X(Text1) X(Label3) X(Text2) X(Label2) X(Command1) X(Command2)
// clang-format on

LYRNEX_WINDOW(rifrate, LYRNEX_rifrate_CONTROLS)
