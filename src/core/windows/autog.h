#pragma once

#include "core/control_id.h"

// AUTOG "自動測定": the automatic measurement's settings, start buttons, sound
// tests, the run's stop (Command8) and progress (ProgressBar1, Label16), and
// the precision null (Check3) with its readings per side, spacing and sets, and
// the settle time after a move (Label20, Text14).
// clang-format off
#define LYRNEX_AUTOG_CONTROLS(X)                                                                \
    X(Label1) X(Label2) X(Label5) X(Label6) X(Label7) X(Text1) X(Text2) X(Text3) X(Label8)      \
    X(Label13) X(Label14) X(Text6) X(Label9) X(Text4) X(Label11) X(Text5) X(Label15) X(Text7)   \
    X(Frame1) X(Check1) X(Check2) X(Text8) X(Label3) X(Text9) X(Label4) X(Text10) X(Command6) \
    X(Command7) X(Label10) X(ProgressBar1) X(Label16) X(Command1) X(Command2) X(Command4)     \
    X(Command5) X(Command8) X(Command3) X(Check3) X(Label17) X(Text11) X(Label18) X(Text12)   \
    X(Label19) X(Text13) X(Label20) X(Text14)
// clang-format on

LYRNEX_WINDOW(AUTOG, LYRNEX_AUTOG_CONTROLS)
