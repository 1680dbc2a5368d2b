#pragma once

#include "core/control_id.h"

// CMDSEND "任意コマンド送信": a command typed by the operator. Its window is not built yet.
#define LYRNEX_CMDSEND_CONTROLS(X) X(Text1)

LYRNEX_WINDOW(CMDSEND, LYRNEX_CMDSEND_CONTROLS)
