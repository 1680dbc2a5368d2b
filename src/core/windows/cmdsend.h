#pragma once

#include "core/control_id.h"

// CMDSEND "任意コマンド送信": a command typed by the operator, the two commands of
// the port opening, and the maintenance commands for reference.
// clang-format off
#define LYRNEX_CMDSEND_CONTROLS(X) \
    X(Label1) X(Text1) X(Command2) X(Label3) X(Text2) X(Text3) X(Command3) X(Label2) X(Label4) X(Command1)
// clang-format on

LYRNEX_WINDOW(CMDSEND, LYRNEX_CMDSEND_CONTROLS)
