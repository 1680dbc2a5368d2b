#pragma once

#include "core/control_id.h"

// ZONEPM "ゾーン輝度差": the strip chart of the zone luminance difference and its magnification.
// clang-format off
#define LYRNEX_ZONEPM_CONTROLS(X) X(Picture1) X(Mag) X(Label1)
// clang-format on

LYRNEX_WINDOW(ZONEPM, LYRNEX_ZONEPM_CONTROLS)
