#pragma once

#include "core/control_id.h"

// MENSEIDO "面精度": the mirror's figure from the records.
// clang-format off
#define LYRNEX_MENSEIDO_CONTROLS(X) \
    X(Picture1) X(Label1) X(Label2) X(Label3) X(Text1) X(Command1) X(Command2) X(Label4)
// clang-format on

LYRNEX_WINDOW(MENSEIDO, LYRNEX_MENSEIDO_CONTROLS)
