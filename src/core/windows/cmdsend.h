#pragma once

#include "core/control_id.h"

// CMDSEND "任意コマンド送信": a command typed by the operator, the two commands of
// the port opening, and the maintenance commands for reference.
// clang-format off
#define LYRNEX_CMDSEND_CONTROLS(X) \
    X(Label1, CommandCaption) X(Text1, Command) X(Command2, Send) X(Label3, OpeningCaption) \
    X(Text2, OpeningCommand1) X(Text3, OpeningCommand2) X(Command3, Register) \
    X(Label2, MaintenanceNotes) X(Label4, PhaseNotes) X(Command1, Close)
// clang-format on

LYRNEX_WINDOW(CMDSEND, LYRNEX_CMDSEND_CONTROLS)
